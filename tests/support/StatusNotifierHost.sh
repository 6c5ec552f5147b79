# Sourced by the end-to-end tests: what a StatusNotifier tray host does over D-Bus, with
# gdbus on the session bus. The item is found through the watcher; its menu is read with
# com.canonical.dbusmenu as a host reads it (AboutToShow, then GetLayout).

# Sets SNI_SERVICE and SNI_PATH from the watcher's first registered item; fails while none.
sni_find_item() {
    items=$(gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems) ||
        return 1
    item=$(echo "$items" | grep -oE "'[^']+'" | head -n 1 | tr -d "'")
    [ -n "$item" ] || return 1
    case "$item" in
        */*) SNI_SERVICE=${item%%/*}; SNI_PATH=/${item#*/} ;;
        *) SNI_SERVICE=$item; SNI_PATH=/StatusNotifierItem ;;
    esac
}

# Calls a method of the item: sni_call Activate 10 10
sni_call() {
    method=$1; shift
    gdbus call --session --dest "$SNI_SERVICE" --object-path "$SNI_PATH" \
        --method "org.kde.StatusNotifierItem.$method" -- "$@" >/dev/null
}

# Sets SNI_MENU to the item's exported menu path (its Menu property).
sni_find_menu() {
    SNI_MENU=$(gdbus call --session --dest "$SNI_SERVICE" --object-path "$SNI_PATH" \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu |
        grep -oE "'/[^']*'" | tr -d "'")
    [ -n "$SNI_MENU" ] && [ "$SNI_MENU" != / ]
}

menu_call() {
    method=$1; shift
    gdbus call --session --dest "$SNI_SERVICE" --object-path "$SNI_MENU" --method "com.canonical.dbusmenu.$method" -- "$@"
}

# The menu as the host opens it: AboutToShow on the root, then its layout, one line per
# item: id, a tab, "separator", "default" (the marked item) or "item", a tab, the label.
menu_open() {
    menu_call AboutToShow 0 >/dev/null || return 1
    menu_call GetLayout 0 -1 '[]' | sed 's/<(/\n/g' | awk 'NR > 1 {
        id = $0; sub(/,.*/, "", id)
        kind = "item"
        if ($0 ~ /\047type\047: <\047separator\047>/) kind = "separator"
        else if ($0 ~ /\047toggle-state\047: <1>/) kind = "default"
        label = ""
        if (match($0, /\047label\047: <\047[^\047]*\047>/)) label = substr($0, RSTART + 11, RLENGTH - 13)
        printf "%s\t%s\t%s\n", id, kind, label
    }'
}

# The id of the item with this label in a layout read by menu_open (in $1).
menu_id() { printf '%s\n' "$1" | awk -F '\t' -v want="$2" '$3 == want { print $1; exit }'; }

# Chooses the item with this label in a layout read by menu_open (in $1).
menu_choose() {
    id=$(menu_id "$1" "$2")
    [ -n "$id" ] || return 1
    menu_call Event "$id" clicked '<0>' 0 >/dev/null
}

# Closes the menu without a choice, as a host reports it.
menu_dismiss() { menu_call Event 0 closed '<0>' 0 >/dev/null; }

# The menu that the program exports with the default search list, from the top: the nine
# entries in reverse list order, the separator, "&Properties" marked as the default item
# and "&Exit" (dbusmenu writes the mnemonic "&" as "_").
DEFAULT_MENU="item	the shareware catalogue
item	SoftSeek
item	Webster
item	MetaCrawler
item	TechWeb
item	Northern Lights Publications
item	ExpediaMaps
item	AltaVista
item	DejaNews
separator	
default	_Properties
item	_Exit"
# The layout without the ids, the catalogue's caption (a domain name) made generic.
menu_shape() { printf '%s\n' "$1" | cut -f 2- | sed '1s/\t.*\..*/\tthe shareware catalogue/'; }
