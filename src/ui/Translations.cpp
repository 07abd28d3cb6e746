#include "ui/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>

namespace tandrel {

namespace {

const QString catalogues = QStringLiteral(":/tandrel/translations");

QString cataloguePath(const QString& language) {
    return catalogues + QStringLiteral("/tandrel_") + language + QStringLiteral(".qm");
}

// "zh-Hans-CN" is tried as zh_Hans_CN, zh_CN, zh_Hans and zh: the most precise name first.
QStringList candidates(const QString& uiLanguage) {
    const QStringList parts = QString(uiLanguage)
                                  .replace(QLatin1Char('-'), QLatin1Char('_'))
                                  .split(QLatin1Char('_'), Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype n = parts.size(); n > 0; --n)
        names << parts.mid(0, n).join(QLatin1Char('_'));
    if (parts.size() == 3)
        names.insert(1, parts[0] + QLatin1Char('_') + parts[2]);
    return names;
}

// Read by QGuiApplication: the catalogue of a right-to-left language turns the layout around.
//: Say "RTL" in a right-to-left language, "LTR" in any other; nothing else.
[[maybe_unused]] const char* layoutDirection =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

} // namespace

QString Translations::catalogueFor(const QStringList& languages) {
    for (const auto& language : languages) {
        const auto names = candidates(language);
        if (names.isEmpty())
            continue;
        // The source strings are English: an English entry ahead of the others wins. "C" is
        // what Qt makes of a language it does not know; the next one is still a choice.
        if (names.back() == QLatin1String("en"))
            return {};
        for (const auto& name : names)
            if (QFile::exists(cataloguePath(name)))
                return name;
    }
    return {};
}

QStringList Translations::shipped() {
    QStringList languages;
    for (const auto& file : QDir(catalogues).entryList({QStringLiteral("tandrel_*.qm")}))
        languages << file.mid(8, file.size() - 8 - 3);
    return languages;
}

Translations::Translations(const QStringList& languages) : language_(catalogueFor(languages)) {
    if (language_.isEmpty())
        return;
    if (own_.load(cataloguePath(language_)))
        QCoreApplication::installTranslator(&own_);
    // Absent when the desktop's Qt came without its catalogues: the buttons then stay English.
    if (qt_.load(QStringLiteral("qtbase_") + language_,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_);
}

Translations::~Translations() {
    QCoreApplication::removeTranslator(&qt_);
    QCoreApplication::removeTranslator(&own_);
}

} // namespace tandrel
