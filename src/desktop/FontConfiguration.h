// fontconfig's configuration for this run, loaded without what only its listing tools need.
#pragma once

// Makes the system's and the user's font configuration current before Qt asks for one, as
// FcInit would but without parsing the templates of conf.avail, which serve only fc-conflist
// (about an eighth of the start-up's instructions). Where the configuration does not load, or
// names no cache folder, nothing is made current and FcInit takes its own path, with its
// fallbacks. Call it before the QGuiApplication; true when it made the configuration current.
bool LoadFontConfiguration();
