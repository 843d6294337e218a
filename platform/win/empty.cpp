// Keeps the library buildable while a layer has no sources of its own yet.
