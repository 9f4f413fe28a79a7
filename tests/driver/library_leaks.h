// Allocations that the libraries under the main window keep until the
// process ends, which the leak checker must not blame on tovk: fontconfig
// (FLTK's font lookup) keeps its font patterns, and the forms layer's
// fl_initialize keeps what it is given.  Suppressed by library name only.
#ifndef TOVK_TESTS_DRIVER_LIBRARY_LEAKS_H
#define TOVK_TESTS_DRIVER_LIBRARY_LEAKS_H

inline const char* const library_leak_suppressions =
    "leak:libfontconfig.so\n"
    "leak:libfltk_forms.so\n";

#endif
