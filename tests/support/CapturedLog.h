#pragma once

#include "support/LogFile.h"
#include "tests/support/TempFolder.h"

#include <string>

// The run's log in its text form, in a fresh folder, for one test: a new log
// from construction on, read back whole, dropped on destruction.
class CapturedLog {
public:
    CapturedLog() {
        LogFile::resetInstance();
        LogFile::getInstance(folder.file("test"), false);
    }
    ~CapturedLog() { LogFile::resetInstance(); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::string text() const { return folder.read("test.log"); }

private:
    TempFolder folder;
};
