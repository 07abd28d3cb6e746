#pragma once

#include <QCoreApplication>
#include <QFileDialog>
#include <QString>
#include <memory>

namespace tandrel {

// Marked for the catalogues here, translated where the dialog is built.
inline constexpr const char* folderDialogTitle =
    QT_TRANSLATE_NOOP("FolderDialog", "Folder to share with paired iPhone / iPad devices");
//: The folder dialog's accepting button.
inline constexpr const char* folderDialogAccept = QT_TRANSLATE_NOOP("FolderDialog", "Choose");

// One folder, no files, starting in `start`.
std::unique_ptr<QFileDialog> makeFolderDialog(const QString& start);

} // namespace tandrel
