/*
 * Builds the folder dialog and runs it modally, returning the chosen path or nothing.
 */
#include "ui/FolderDialog.h"

#include "ui/StateAdapter.h"

namespace tandrel {

std::unique_ptr<QFileDialog> makeFolderDialog(const QString& start) {
    // Without a parent widget, the returned pointer is the dialog's only owner.
    auto dialog = std::make_unique<QFileDialog>(
        nullptr, QCoreApplication::translate("FolderDialog", folderDialogTitle), start);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::Accept,
                         QCoreApplication::translate("FolderDialog", folderDialogAccept));
    dialog->setDirectory(start);
    return dialog;
}

std::optional<QString> pickFolderWithDialog(const QString& start) {
    const auto dialog = makeFolderDialog(start);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    const auto chosen = dialog->selectedFiles();
    // The list is tested before front(), which must not be called on an empty one.
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return std::nullopt;
    return chosen.front();
}

} // namespace tandrel
