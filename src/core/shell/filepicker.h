#pragma once

#include <QString>

enum class FileKind { Database = 1, Sheet = 2 };
enum class FileAction { Open, Save };

// What the file dialog hands back: the directory always ends with '/'.
struct FileChoice {
    bool cancelled = true;
    QString dir;
    QString file;

    QString path() const { return dir + file; }
};

// Seam for the file dialog; the program's own is FileInfo.
class FilePicker {
public:
    virtual ~FilePicker() = default;
    // `proposed` is the current file's name, `startDir` the directory of the
    // last use (empty: the program's directory).
    virtual FileChoice choose(FileKind kind, FileAction action, const QString& proposed,
                              const QString& startDir) = 0;
};
