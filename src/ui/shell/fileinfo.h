#pragma once

#include "shell/filepicker.h"

class QWidget;

// The program's own FilePicker.
class FileInfoPicker final : public FilePicker {
public:
    explicit FileInfoPicker(QWidget* frame = nullptr) : m_frame(frame) {}
    void setFrame(QWidget* frame) { m_frame = frame; }

    FileChoice choose(FileKind kind, FileAction action, const QString& proposed,
                      const QString& startDir) override;

private:
    QWidget* m_frame;
};
