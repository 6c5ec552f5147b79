<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Halvix</name>
    <message>
        <source>a caption holds no line break</source>
        <translation>ein Titel enthält keinen Zeilenumbruch</translation>
    </message>
    <message>
        <source>the caption is too long</source>
        <translation>der Titel ist zu lang</translation>
    </message>
    <message>
        <source>--autostart takes &apos;on&apos; or &apos;off&apos;, not %1</source>
        <translation>--autostart erwartet &apos;on&apos; oder &apos;off&apos;, nicht %1</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 braucht %2</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nimmt keinen Wert an</translation>
    </message>
    <message>
        <source>the caption of a search</source>
        <translation>den Titel einer Suche</translation>
    </message>
    <message>
        <source>&apos;on&apos; or &apos;off&apos;</source>
        <translation>&apos;on&apos; oder &apos;off&apos;</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unbekannte Option %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>unerwartetes Argument %1</translation>
    </message>
    <message>
        <source>give one action or option at a time</source>
        <translation>bitte nur eine Aktion oder Option auf einmal angeben</translation>
    </message>
    <message>
        <source>Halvix has no search named &quot;%1&quot;</source>
        <translation>Halvix hat keine Suche namens „%1“</translation>
    </message>
    <message>
        <source>The settings file was damaged. Halvix has moved it to &apos;%1&apos; and starts with its default settings.</source>
        <translation>Die Einstellungsdatei war beschädigt. Halvix hat sie nach „%1“ verschoben und startet mit den Standardeinstellungen.</translation>
    </message>
    <message>
        <source>Halvix will start with your session: %1</source>
        <translation>Halvix startet mit Ihrer Sitzung: %1</translation>
    </message>
    <message>
        <source>Halvix will not start with your session (%1 is gone)</source>
        <translation>Halvix startet nicht mehr mit Ihrer Sitzung (%1 ist entfernt)</translation>
    </message>
    <message>
        <source>The running Halvix%1 refused the request</source>
        <translation>Das laufende Halvix%1 hat die Anfrage abgelehnt</translation>
    </message>
    <message>
        <source>The running Halvix%1 does not answer (waited %2 s)</source>
        <translation>Das laufende Halvix%1 antwortet nicht (%2 s gewartet)</translation>
    </message>
    <message>
        <source> (process %1)</source>
        <translation> (Prozess %1)</translation>
    </message>
    <message>
        <source>usage: halvix [ACTION]

Halvix sits in the notification area and sends the text on the clipboard to your
web searches. Without an action it starts; if Halvix is running already, its window
is shown. An action goes to the running Halvix, or starts Halvix and is done then;
the command returns at once.

Actions (for desktop shortcuts):
  --repeat          repeat the last search with the clipboard&apos;s text, as a left
                    click on the icon does; show the window when there is none
  --menu            open the search menu at the pointer (on Wayland: show the
                    window&apos;s search page)
  --search CAPTION  run the search of that caption (letter case does not matter)
  --search-selection [CAPTION]
                    search the text selected last (no copy needed; the clipboard&apos;s
                    text when nothing is selected) with the search of that caption,
                    or without one with the search chosen last
  --show            show the window

Other options:
  --autostart on    start Halvix with your session
                    (writes $XDG_CONFIG_HOME/autostart/org.mervik.Halvix.desktop,
                    by default ~/.config/autostart/org.mervik.Halvix.desktop)
  --autostart off   do not start Halvix with your session (removes that file)
  --shortcuts       open the desktop&apos;s settings of Halvix&apos;s global shortcuts
                    where it has them; show the keys bound and the actions to
                    bind by hand
  --import-searches [--from chromium|firefox|kde|FILE] [--list]
                    add the web searches set up in your browsers (Chromium,
                    Chrome, Brave, Edge, Vivaldi, Firefox), KDE&apos;s web shortcuts or
                    an OpenSearch description FILE to the search list (of the
                    running Halvix, else of the settings); --list only shows what
                    would be added and what is skipped, and why
  -h, --help        show this help and end
  --version         show the version and end

Exit code: 0 on success, 1 when the action failed (the running Halvix does not
answer, the autostart file cannot be written, the desktop&apos;s portal does not answer,
or an import finds nothing or cannot read a source), 2 when the command line is
wrong.
Settings: ~/.config/halvix/registry.db (see halvix-registry(1)).
</source>
        <translation>Aufruf: halvix [AKTION]

Halvix sitzt im Benachrichtigungsbereich und schickt den Text der
Zwischenablage an Ihre Websuchen. Ohne Aktion startet es; läuft Halvix bereits,
wird sein Fenster angezeigt. Eine Aktion geht an das laufende Halvix oder startet
Halvix und wird dann ausgeführt; der Befehl kehrt sofort zurück.

Aktionen (für Tastenkürzel der Arbeitsumgebung):
  --repeat          die letzte Suche mit dem Text der Zwischenablage wiederholen,
                    wie ein Linksklick auf das Symbol; ohne letzte Suche das
                    Fenster anzeigen
  --menu            das Suchmenü am Mauszeiger öffnen (unter Wayland: die Seite
                    „Suche“ des Fensters anzeigen)
  --search TITEL    die Suche mit diesem Titel ausführen (Groß- und
                    Kleinschreibung spielt keine Rolle)
  --search-selection [TITEL]
                    den zuletzt markierten Text suchen (ohne Kopieren; ist nichts
                    markiert, den Text der Zwischenablage), mit der Suche dieses
                    Titels oder ohne Titel mit der zuletzt gewählten Suche
  --show            das Fenster anzeigen

Weitere Optionen:
  --autostart on    Halvix mit Ihrer Sitzung starten
                    (schreibt $XDG_CONFIG_HOME/autostart/org.mervik.Halvix.desktop,
                    standardmäßig ~/.config/autostart/org.mervik.Halvix.desktop)
  --autostart off   Halvix nicht mit Ihrer Sitzung starten (entfernt diese Datei)
  --shortcuts       die Einstellungen der globalen Tastenkürzel von Halvix in der
                    Arbeitsumgebung öffnen, wo es sie gibt; die belegten Tasten
                    und die von Hand zu belegenden Aktionen anzeigen
  --import-searches [--from chromium|firefox|kde|DATEI] [--list]
                    die in Ihren Browsern (Chromium, Chrome, Brave, Edge, Vivaldi,
                    Firefox) eingerichteten Websuchen, die Web-Kürzel von KDE oder
                    die OpenSearch-Beschreibung DATEI der Suchliste hinzufügen
                    (des laufenden Halvix, sonst der Einstellungen); --list zeigt
                    nur, was hinzugefügt und was übersprungen würde, und warum
  -h, --help        diese Hilfe anzeigen und beenden
  --version         die Version anzeigen und beenden

Rückgabewert: 0 bei Erfolg, 1 wenn die Aktion fehlschlug (das laufende Halvix
antwortet nicht, die Autostart-Datei kann nicht geschrieben werden, das Portal
der Arbeitsumgebung antwortet nicht, oder ein Import findet nichts oder kann eine
Quelle nicht lesen), 2 bei einer falschen Befehlszeile.
Einstellungen: ~/.config/halvix/registry.db (siehe halvix-registry(1)).
</translation>
    </message>
    <message>
        <source>%1 needs the caption of a search</source>
        <translation>%1 braucht den Titel einer Suche</translation>
    </message>
    <message>
        <source>--from needs chromium, firefox, kde or a file</source>
        <translation>--from braucht chromium, firefox, kde oder eine Datei</translation>
    </message>
    <message>
        <source>chromium, firefox, kde or a file</source>
        <translation>chromium, firefox, kde oder eine Datei</translation>
    </message>
    <message>
        <source>--from and --list go with --import-searches</source>
        <translation>--from und --list gehören zu --import-searches</translation>
    </message>
    <message>
        <source>Repeat the last search</source>
        <translation>Die letzte Suche wiederholen</translation>
    </message>
    <message>
        <source>Search the selection</source>
        <translation>Die Auswahl suchen</translation>
    </message>
    <message>
        <source>Open the search menu</source>
        <translation>Das Suchmenü öffnen</translation>
    </message>
    <message>
        <source>Halvix goes on without it; halvix --shortcuts tells how to choose another.</source>
        <translation>Halvix läuft ohne es weiter; halvix --shortcuts sagt, wie Sie ein anderes wählen.</translation>
    </message>
    <message>
        <source>The desktop gives Halvix these shortcuts (it chooses the keys):</source>
        <translation>Die Arbeitsumgebung gibt Halvix diese Tastenkürzel (sie wählt die Tasten):</translation>
    </message>
    <message>
        <source>Halvix takes these keys while it runs (X11):</source>
        <translation>Halvix belegt diese Tasten, solange es läuft (X11):</translation>
    </message>
    <message>
        <source>This desktop gives programs no global shortcuts.</source>
        <translation>Diese Arbeitsumgebung gibt Programmen keine globalen Tastenkürzel.</translation>
    </message>
    <message>
        <source>(no key)</source>
        <translation>(keine Taste)</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog for them is open.</source>
        <translation>Der Dialog der Arbeitsumgebung dafür ist geöffnet.</translation>
    </message>
    <message>
        <source>Change them in the desktop&apos;s settings for keyboard shortcuts.</source>
        <translation>Ändern Sie sie in den Einstellungen der Arbeitsumgebung für Tastenkürzel.</translation>
    </message>
    <message>
        <source>Change them with halvix-registry (values of %1, such as LOGO+SHIFT+s), then start Halvix again.</source>
        <translation>Ändern Sie sie mit halvix-registry (Werte von %1, etwa LOGO+SHIFT+s) und starten Sie Halvix dann neu.</translation>
    </message>
    <message>
        <source>To bind a key by hand, have the desktop run:</source>
        <translation>Um eine Taste von Hand zu belegen, lassen Sie die Arbeitsumgebung dies ausführen:</translation>
    </message>
</context>
<context>
    <name>TfrmDemo</name>
    <message>
        <source>Persistor demo</source>
        <translation>Persistor-Demo</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Store:</source>
        <translation>Speicher:</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Access level:</source>
        <translation>Zugriffsstufe:</translation>
    </message>
    <message>
        <source>Access level</source>
        <translation>Zugriffsstufe</translation>
    </message>
    <message>
        <source>Open editor</source>
        <translation>Editor öffnen</translation>
    </message>
    <message>
        <source>Dock editor</source>
        <translation>Editor andocken</translation>
    </message>
    <message>
        <source>The docked editor appears here</source>
        <translation>Hier erscheint der angedockte Editor</translation>
    </message>
</context>
<context>
    <name>TfrmImportSearches</name>
    <message>
        <source>Halvix - Import searches</source>
        <translation>Halvix - Suchen importieren</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Searches found</source>
        <translation>Gefundene Suchen</translation>
    </message>
    <message>
        <source>Tick the searches to add to the search list</source>
        <translation>Kreuzen Sie die Suchen an, die in die Suchliste sollen</translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>Nicht gelesen: %1</translation>
    </message>
    <message>
        <source>%1 search found</source>
        <translation>%1 Suche gefunden</translation>
    </message>
    <message>
        <source>%1 searches found</source>
        <translation>%1 Suchen gefunden</translation>
    </message>
    <message>
        <source>, %1 skipped (halvix --import-searches --list says why)</source>
        <translation>, %1 übersprungen (Gründe: siehe --list)</translation>
    </message>
    <message>
        <source>; only the first %1 were read</source>
        <translation>; nur die ersten %1 wurden gelesen</translation>
    </message>
</context>
<context>
    <name>TfrmPersistor</name>
    <message>
        <source>Persistor</source>
        <translation>Persistor</translation>
    </message>
    <message>
        <source>Help:</source>
        <translation>Hilfe:</translation>
    </message>
    <message>
        <source> Which properties</source>
        <translation> Welche Eigenschaften</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Property values</source>
        <translation>Eigenschaftswerte</translation>
    </message>
    <message>
        <source>Which properties</source>
        <translation>Welche Eigenschaften</translation>
    </message>
    <message>
        <source>The form</source>
        <translation>Das Formular</translation>
    </message>
    <message>
        <source>The editor</source>
        <translation>Der Editor</translation>
    </message>
    <message>
        <source>The file</source>
        <translation>Die Datei</translation>
    </message>
    <message>
        <source>Property Values</source>
        <translation>Eigenschaftswerte</translation>
    </message>
    <message>
        <source>Form to Ed -&gt;</source>
        <translation>Formular in Ed -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Ed to Form</source>
        <translation>&lt;- Ed in Formular</translation>
    </message>
    <message>
        <source>&lt;- File to Ed</source>
        <translation>&lt;- Datei in Ed</translation>
    </message>
    <message>
        <source>Ed to File -&gt;</source>
        <translation>Ed in Datei -&gt;</translation>
    </message>
</context>
<context>
    <name>TfrmProperties</name>
    <message>
        <source>Halvix - Properties</source>
        <translation>Halvix - Einstellungen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Take the clipboard</source>
        <translation>Zwischenablage übernehmen</translation>
    </message>
    <message>
        <source>Put the clipboard text into the clipboard history</source>
        <translation>Legt den Text der Zwischenablage in den Verlauf</translation>
    </message>
    <message>
        <source>Search the clipboard text again; the context menu lists the searches</source>
        <translation>Sucht erneut nach dem Text der Zwischenablage; das Kontextmenü listet die Suchen auf</translation>
    </message>
    <message>
        <source>Rigth click on search image to invoke search menu. Click to repeat last search.</source>
        <translation>Rechtsklick auf das Suchbild öffnet das Suchmenü, ein Klick wiederholt die letzte Suche.</translation>
    </message>
    <message>
        <source>Clipboard history</source>
        <translation>Verlauf der Zwischenablage</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Anpassen</translation>
    </message>
    <message>
        <source>Search list</source>
        <translation>Suchliste</translation>
    </message>
    <message>
        <source>One search per line: a caption, =, and the address</source>
        <translation>Eine Suche pro Zeile: Titel, = und Adresse</translation>
    </message>
    <message>
        <source>xxyyzz: the query as it is.   {xxyyzz}: the query percent-encoded.</source>
        <translation>xxyyzz: die Anfrage unverändert.   {xxyyzz}: die Anfrage URL-kodiert.</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
</context>
</TS>
