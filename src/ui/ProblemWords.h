#pragma once

#include "services/DoctorService.h"

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <string>

namespace tandrel {

// Says what the host tells the user in the user's language, from its codes (docs/local-control.md
// lists them): the connection checks' summary and detail, why sharing failed, the folder notice
// and the wrong-code notice. The English source strings are the daemon's own words, so with no
// translation loaded these are exactly the texts the daemon sends. A code not known here (a newer
// daemon) is shown with the daemon's English text. The fixes are commands and are never
// translated.
class ProblemWords {
    Q_DECLARE_TR_FUNCTIONS(ProblemWords)

  public:
    static QString summary(const CheckResult& result);
    static QString detail(const CheckResult& result);
    // The host's failure, folder notice or wrong-code notice: its words, or `english` when the
    // code is unknown or missing; empty when there is neither.
    static QString text(const std::optional<Wording>& wording,
                        const std::optional<std::string>& english);

    // The words of a code alone; nothing for a code not known here.
    static std::optional<QString> summaryOf(const Wording& wording);
    static std::optional<QString> detailOf(const Wording& wording);
    static std::optional<QString> textOf(const Wording& wording);
};

} // namespace tandrel
