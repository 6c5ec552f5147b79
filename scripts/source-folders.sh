# The folders of the tree that hold C++ sources, for the scripts that read every file;
# sourced, not run.
FOLDERS="app bench examples fuzz importers persistor platform protector strutils tests translations"
