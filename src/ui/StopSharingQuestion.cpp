#include "ui/StateAdapter.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tandrel {

bool askStopSharingToo() {
    QMessageBox box(QMessageBox::Question,
                    QCoreApplication::translate("StopSharingQuestion", "Quit Tandrel"),
                    QCoreApplication::translate("StopSharingQuestion",
                                                "Tandrel keeps sharing in the background after "
                                                "this window closes. Stop sharing as well?"));
    auto* stop = box.addButton(QCoreApplication::translate("StopSharingQuestion", "Stop Sharing"),
                               QMessageBox::DestructiveRole);
    box.addButton(QCoreApplication::translate("StopSharingQuestion", "Keep Sharing"),
                  QMessageBox::RejectRole);
    box.setDefaultButton(qobject_cast<QPushButton*>(box.buttons().last()));
    box.exec();
    return box.clickedButton() == stop;
}

} // namespace tandrel
