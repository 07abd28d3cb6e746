/*
 * Builds the quit dialog and turns the pressed button into a yes or no. stopSharingQuestion() sets
 * up texts, buttons and colours without showing the box; askStopSharingToo() runs it modally and
 * recognises the answer by object name, so both functions must use the same "stopSharing".
 */
#include "ui/StopSharingQuestion.h"

#include <QCoreApplication>
#include <QPalette>
#include <QPushButton>

namespace tandrel {

namespace {
// The panel's own colours (Theme.qml): background, text, the controls' faint fill, accent.
QPalette panelPalette(bool dark) {
    const QColor window(dark ? "#2b2b2d" : "#ececec");
    const QColor text(dark ? "#f2f2f2" : "#1d1d1f");
    const QColor button(dark ? "#3a3a3c" : "#fbfbfb");
    const QColor accent(dark ? "#409cff" : "#0064d2");
    // This constructor derives the other shades from the button and window colours, so it comes
    // first and the calls below replace single roles.
    QPalette palette(button, window);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, button);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}
} // namespace

std::unique_ptr<QMessageBox> stopSharingQuestion(bool dark) {
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Question, QCoreApplication::translate("StopSharingQuestion", "Quit Tandrel"),
        QCoreApplication::translate("StopSharingQuestion", "Quit Tandrel. Stop sharing too?"));
    box->addButton(QCoreApplication::translate("StopSharingQuestion", "Stop Sharing"),
                   QMessageBox::DestructiveRole)
        ->setObjectName(QStringLiteral("stopSharing"));
    auto* keep = box->addButton(QCoreApplication::translate("StopSharingQuestion", "Keep Sharing"),
                                QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("keepSharing"));
    box->setDefaultButton(keep);
    // Escape, or closing the box, then counts as pressing Keep Sharing.
    box->setEscapeButton(keep);
    box->setPalette(panelPalette(dark));
    return box;
}

bool askStopSharingToo(bool dark) {
    auto box = stopSharingQuestion(dark);
    box->exec();
    // The object name is compared because the label changes with the language. No clicked button
    // counts as no.
    return box->clickedButton() && box->clickedButton()->objectName() == "stopSharing";
}

} // namespace tandrel
