#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Installed = u"desktopLanguage"_s;

bool Install(std::unique_ptr<QTranslator> translator)
{
    translator->setObjectName(Installed);
    const bool installed = QCoreApplication::installTranslator(translator.get());
    if (installed)
        translator.release()->setParent(QCoreApplication::instance());
    return installed;
}

} // namespace

bool UseLanguageOf(const QLocale &locale)
{
    // A translator takes itself out of the application as it goes.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>(Installed, Qt::FindDirectChildrenOnly));

    auto own = std::make_unique<QTranslator>();
    if (!own->load(locale, u"tintrex"_s, u"_"_s, u":/i18n"_s))
        return false;
    // Qt's for the language found, not for the locale's first: LANGUAGE=de:ru gets Russian buttons too.
    const QLocale found(own->language());
    if (!Install(std::move(own)))
        return false;
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(found, u"qtbase"_s, u"_"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        Install(std::move(qt));
    return true;
}
