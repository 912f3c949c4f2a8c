#pragma once

#include <QApplication>

#include <cstdlib>

namespace qttest {

// The widget tests' one QApplication for the process, on Qt's off-screen
// platform unless QT_QPA_PLATFORM says otherwise.
inline void ensureApplication() {
    if (QApplication::instance() == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "brivola-tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

} // namespace qttest
