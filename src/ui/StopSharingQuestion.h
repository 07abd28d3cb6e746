#pragma once

#include <QMessageBox>
#include <memory>

namespace tandrel {

// The question asked when the front end of tandreld quits: quit only the front end (the default,
// so that Enter never stops sharing), or stop sharing too. In the panel's colours, dark or light.
std::unique_ptr<QMessageBox> stopSharingQuestion(bool dark);
// Asks it and waits for the answer: whether to stop sharing as well.
bool askStopSharingToo(bool dark);

} // namespace tandrel
