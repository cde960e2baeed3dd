#include "shell/fileinfo.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

FileChoice FileInfoPicker::choose(FileKind kind, FileAction action, const QString& proposed,
                                  const QString& startDir)
{
    const QString filter = kind == FileKind::Database ? QStringLiteral("Lottery Database (*.lto *.LTO)")
                                                      : QStringLiteral("Investment Data (*.inv *.INV)");
    const QString start = QDir(startDir.isEmpty() ? QDir::currentPath() : startDir).filePath(proposed);
    const QString path = action == FileAction::Open
                             ? QFileDialog::getOpenFileName(m_frame, QStringLiteral("Open"), start, filter)
                             : QFileDialog::getSaveFileName(m_frame, QStringLiteral("Save As"), start, filter);
    FileChoice choice;
    if (path.isEmpty())
        return choice;
    const QFileInfo info(path);
    choice.cancelled = false;
    choice.dir = info.absolutePath() + QLatin1Char('/');
    choice.file = info.fileName();
    return choice;
}
