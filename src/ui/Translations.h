#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

namespace tandrel {

// The interface in the desktop's language: Tandrel's catalogue for the first of the user's
// languages that has one, with Qt's own catalogue (the dialogs' standard buttons) in the same
// language; English, the source language, when an English entry or nothing comes first. Installed
// on the application for as long as the object lives.
class Translations {
  public:
    // `languages` most wanted first, as QLocale::uiLanguages() gives them (from LANGUAGE, then
    // LC_ALL, LC_MESSAGES and LANG).
    explicit Translations(const QStringList& languages);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The catalogue's language ("de", "pt_BR"), empty for English.
    QString language() const { return language_; }

    // The first of `languages` that Tandrel has a catalogue for; empty for English.
    static QString catalogueFor(const QStringList& languages);
    // The languages Tandrel has catalogues for.
    static QStringList shipped();

  private:
    QString language_;
    QTranslator own_;
    QTranslator qt_;
};

} // namespace tandrel
