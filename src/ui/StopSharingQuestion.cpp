/*
 * Asks in a modal box whether quitting should also end sharing, and reports the answer as a bool.
 */
#include "ui/StateAdapter.h"

#include <QMessageBox>
#include <QPushButton>

namespace tandrel {

bool askStopSharingToo() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quit Tandrel"),
                    QStringLiteral("Tandrel keeps sharing in the background after this window "
                                   "closes. Stop sharing as well?"));
    auto* stop = box.addButton(QStringLiteral("Stop Sharing"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("Keep Sharing"), QMessageBox::RejectRole);
    box.setDefaultButton(qobject_cast<QPushButton*>(box.buttons().last()));
    box.exec();
    // Escape yields the reject button or null, never this pointer, so dismissing the box leaves
    // sharing on.
    return box.clickedButton() == stop;
}

} // namespace tandrel
