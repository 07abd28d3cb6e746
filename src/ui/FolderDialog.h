#pragma once

#include <QFileDialog>
#include <QString>
#include <memory>

namespace tandrel {

inline constexpr const char* folderDialogTitle =
    "Folder to share with paired iPhone / iPad devices";
inline constexpr const char* folderDialogAccept = "Choose";

// One folder, no files, starting in `start`.
std::unique_ptr<QFileDialog> makeFolderDialog(const QString& start);

} // namespace tandrel
