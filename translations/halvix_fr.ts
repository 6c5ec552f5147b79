<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Halvix</name>
    <message>
        <source>a caption holds no line break</source>
        <translation>un titre ne contient pas de saut de ligne</translation>
    </message>
    <message>
        <source>the caption is too long</source>
        <translation>le titre est trop long</translation>
    </message>
    <message>
        <source>--autostart takes &apos;on&apos; or &apos;off&apos;, not %1</source>
        <translation>--autostart attend &apos;on&apos; ou &apos;off&apos;, pas %1</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 attend %2</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>the caption of a search</source>
        <translation>le titre d’une recherche</translation>
    </message>
    <message>
        <source>&apos;on&apos; or &apos;off&apos;</source>
        <translation>&apos;on&apos; ou &apos;off&apos;</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>argument inattendu %1</translation>
    </message>
    <message>
        <source>give one action or option at a time</source>
        <translation>indiquez une seule action ou option à la fois</translation>
    </message>
    <message>
        <source>Halvix has no search named &quot;%1&quot;</source>
        <translation>Halvix n’a aucune recherche nommée « %1 »</translation>
    </message>
    <message>
        <source>The settings file was damaged. Halvix has moved it to &apos;%1&apos; and starts with its default settings.</source>
        <translation>Le fichier des paramètres était endommagé. Halvix l’a déplacé vers « %1 » et démarre avec ses paramètres par défaut.</translation>
    </message>
    <message>
        <source>Halvix will start with your session: %1</source>
        <translation>Halvix démarrera avec votre session : %1</translation>
    </message>
    <message>
        <source>Halvix will not start with your session (%1 is gone)</source>
        <translation>Halvix ne démarrera plus avec votre session (%1 a été supprimé)</translation>
    </message>
    <message>
        <source>The running Halvix%1 refused the request</source>
        <translation>Le Halvix en cours d’exécution%1 a refusé la demande</translation>
    </message>
    <message>
        <source>The running Halvix%1 does not answer (waited %2 s)</source>
        <translation>Le Halvix en cours d’exécution%1 ne répond pas (attente de %2 s)</translation>
    </message>
    <message>
        <source> (process %1)</source>
        <translation> (processus %1)</translation>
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
        <translation>utilisation : halvix [ACTION]

Halvix se loge dans la zone de notification et envoie le texte du presse-papiers
à vos recherches sur le web. Sans action, il démarre ; si Halvix tourne déjà, sa
fenêtre s’affiche. Une action est transmise au Halvix en cours d’exécution, ou
démarre Halvix puis s’exécute ; la commande rend la main aussitôt.

Actions (pour les raccourcis du bureau) :
  --repeat          relancer la dernière recherche avec le texte du
                    presse-papiers, comme un clic gauche sur l’icône ; afficher
                    la fenêtre s’il n’y en a pas
  --menu            ouvrir le menu des recherches au pointeur (sous Wayland :
                    afficher la page « Recherche » de la fenêtre)
  --search TITRE    lancer la recherche de ce titre (sans tenir compte de la
                    casse)
  --search-selection [TITRE]
                    rechercher le dernier texte sélectionné (sans le copier ; le
                    texte du presse-papiers si rien n’est sélectionné) avec la
                    recherche de ce titre, ou sans titre avec la dernière choisie
  --show            afficher la fenêtre

Autres options :
  --autostart on    démarrer Halvix avec votre session
                    (écrit $XDG_CONFIG_HOME/autostart/org.mervik.Halvix.desktop,
                    par défaut ~/.config/autostart/org.mervik.Halvix.desktop)
  --autostart off   ne pas démarrer Halvix avec votre session (supprime ce
                    fichier)
  --shortcuts       ouvrir les réglages des raccourcis globaux de Halvix dans le
                    bureau, s’il en a ; afficher les touches attribuées et les
                    actions à attribuer à la main
  --import-searches [--from chromium|firefox|kde|FICHIER] [--list]
                    ajouter à la liste des recherches (du Halvix en cours
                    d’exécution, sinon des paramètres) les recherches web
                    configurées dans vos navigateurs (Chromium, Chrome, Brave,
                    Edge, Vivaldi, Firefox), les raccourcis web de KDE ou la
                    description OpenSearch FICHIER ; --list montre seulement ce
                    qui serait ajouté et ce qui est ignoré, et pourquoi
  -h, --help        afficher cette aide et quitter
  --version         afficher la version et quitter

Code de sortie : 0 en cas de succès, 1 si l’action a échoué (le Halvix en cours
d’exécution ne répond pas, le fichier de démarrage automatique ne peut pas être
écrit, le portail du bureau ne répond pas, ou une importation ne trouve rien ou
ne peut pas lire une source), 2 si la ligne de commande est erronée.
Paramètres : ~/.config/halvix/registry.db (voir halvix-registry(1)).
</translation>
    </message>
    <message>
        <source>%1 needs the caption of a search</source>
        <translation>%1 attend le titre d’une recherche</translation>
    </message>
    <message>
        <source>--from needs chromium, firefox, kde or a file</source>
        <translation>--from attend chromium, firefox, kde ou un fichier</translation>
    </message>
    <message>
        <source>chromium, firefox, kde or a file</source>
        <translation>chromium, firefox, kde ou un fichier</translation>
    </message>
    <message>
        <source>--from and --list go with --import-searches</source>
        <translation>--from et --list s’emploient avec --import-searches</translation>
    </message>
    <message>
        <source>Repeat the last search</source>
        <translation>Répéter la dernière recherche</translation>
    </message>
    <message>
        <source>Search the selection</source>
        <translation>Rechercher la sélection</translation>
    </message>
    <message>
        <source>Open the search menu</source>
        <translation>Ouvrir le menu des recherches</translation>
    </message>
    <message>
        <source>Halvix goes on without it; halvix --shortcuts tells how to choose another.</source>
        <translation>Halvix continue sans lui ; halvix --shortcuts indique comment en choisir un autre.</translation>
    </message>
    <message>
        <source>The desktop gives Halvix these shortcuts (it chooses the keys):</source>
        <translation>Le bureau donne à Halvix ces raccourcis (il en choisit les touches) :</translation>
    </message>
    <message>
        <source>Halvix takes these keys while it runs (X11):</source>
        <translation>Halvix prend ces touches tant qu’il tourne (X11) :</translation>
    </message>
    <message>
        <source>This desktop gives programs no global shortcuts.</source>
        <translation>Ce bureau ne donne pas de raccourcis globaux aux programmes.</translation>
    </message>
    <message>
        <source>(no key)</source>
        <translation>(aucune touche)</translation>
    </message>
    <message>
        <source>The desktop&apos;s dialog for them is open.</source>
        <translation>La boîte de dialogue du bureau pour ces raccourcis est ouverte.</translation>
    </message>
    <message>
        <source>Change them in the desktop&apos;s settings for keyboard shortcuts.</source>
        <translation>Modifiez-les dans les réglages des raccourcis clavier du bureau.</translation>
    </message>
    <message>
        <source>Change them with halvix-registry (values of %1, such as LOGO+SHIFT+s), then start Halvix again.</source>
        <translation>Modifiez-les avec halvix-registry (valeurs de %1, comme LOGO+SHIFT+s), puis redémarrez Halvix.</translation>
    </message>
    <message>
        <source>To bind a key by hand, have the desktop run:</source>
        <translation>Pour attribuer une touche à la main, faites exécuter par le bureau :</translation>
    </message>
</context>
<context>
    <name>TfrmDemo</name>
    <message>
        <source>Persistor demo</source>
        <translation>Démo du Persistor</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notes :</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Couleur :</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Store:</source>
        <translation>Stockage :</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>Stockage</translation>
    </message>
    <message>
        <source>Access level:</source>
        <translation>Niveau d’accès :</translation>
    </message>
    <message>
        <source>Access level</source>
        <translation>Niveau d’accès</translation>
    </message>
    <message>
        <source>Open editor</source>
        <translation>Ouvrir l’éditeur</translation>
    </message>
    <message>
        <source>Dock editor</source>
        <translation>Ancrer l’éditeur</translation>
    </message>
    <message>
        <source>The docked editor appears here</source>
        <translation>L’éditeur ancré s’affiche ici</translation>
    </message>
</context>
<context>
    <name>TfrmImportSearches</name>
    <message>
        <source>Halvix - Import searches</source>
        <translation>Halvix - Importer des recherches</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Searches found</source>
        <translation>Recherches trouvées</translation>
    </message>
    <message>
        <source>Tick the searches to add to the search list</source>
        <translation>Cochez les recherches à ajouter à la liste</translation>
    </message>
    <message>
        <source>Not read: %1</source>
        <translation>Non lu : %1</translation>
    </message>
    <message>
        <source>%1 search found</source>
        <translation>%1 recherche trouvée</translation>
    </message>
    <message>
        <source>%1 searches found</source>
        <translation>%1 recherches trouvées</translation>
    </message>
    <message>
        <source>, %1 skipped (halvix --import-searches --list says why)</source>
        <translation>, %1 ignorée(s) (voir --list)</translation>
    </message>
    <message>
        <source>; only the first %1 were read</source>
        <translation> ; seules les %1 premières ont été lues</translation>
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
        <translation>Aide :</translation>
    </message>
    <message>
        <source> Which properties</source>
        <translation> Quelles propriétés</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Modèle</translation>
    </message>
    <message>
        <source>Property values</source>
        <translation>Valeurs des propriétés</translation>
    </message>
    <message>
        <source>Which properties</source>
        <translation>Quelles propriétés</translation>
    </message>
    <message>
        <source>The form</source>
        <translation>La fiche</translation>
    </message>
    <message>
        <source>The editor</source>
        <translation>L’éditeur</translation>
    </message>
    <message>
        <source>The file</source>
        <translation>Le fichier</translation>
    </message>
    <message>
        <source>Property Values</source>
        <translation>Valeurs des propriétés</translation>
    </message>
    <message>
        <source>Form to Ed -&gt;</source>
        <translation>Fiche vers Éd -&gt;</translation>
    </message>
    <message>
        <source>&lt;- Ed to Form</source>
        <translation>&lt;- Éd vers fiche</translation>
    </message>
    <message>
        <source>&lt;- File to Ed</source>
        <translation>&lt;- Fichier vers Éd</translation>
    </message>
    <message>
        <source>Ed to File -&gt;</source>
        <translation>Éd vers fichier -&gt;</translation>
    </message>
</context>
<context>
    <name>TfrmProperties</name>
    <message>
        <source>Halvix - Properties</source>
        <translation>Halvix - Propriétés</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Recherche</translation>
    </message>
    <message>
        <source>Take the clipboard</source>
        <translation>Reprendre le presse-papiers</translation>
    </message>
    <message>
        <source>Put the clipboard text into the clipboard history</source>
        <translation>Ajoute le texte du presse-papiers à l’historique</translation>
    </message>
    <message>
        <source>Search the clipboard text again; the context menu lists the searches</source>
        <translation>Relance la recherche avec le texte du presse-papiers ; le menu contextuel liste les recherches</translation>
    </message>
    <message>
        <source>Rigth click on search image to invoke search menu. Click to repeat last search.</source>
        <translation>Clic droit sur l’image : menu des recherches. Clic : répéter la dernière recherche.</translation>
    </message>
    <message>
        <source>Clipboard history</source>
        <translation>Historique du presse-papiers</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Personnaliser</translation>
    </message>
    <message>
        <source>Search list</source>
        <translation>Liste des recherches</translation>
    </message>
    <message>
        <source>One search per line: a caption, =, and the address</source>
        <translation>Une recherche par ligne : un titre, = et l’adresse</translation>
    </message>
    <message>
        <source>xxyyzz: the query as it is.   {xxyyzz}: the query percent-encoded.</source>
        <translation>xxyyzz : la requête telle quelle.   {xxyyzz} : la requête encodée pour URL.</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>&amp;Propriétés</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importer...</translation>
    </message>
</context>
</TS>
