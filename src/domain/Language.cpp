#include "domain/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kelvora::Language {

bool useBrazilianPortuguese(QCoreApplication& application)
{
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    auto* qtTexts = new QTranslator(&application);
    // "qt" gathers the catalogues of every Qt module the programs use.
    if (!qtTexts->load(brazil, QStringLiteral("qt"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTexts;
        return false;
    }
    return QCoreApplication::installTranslator(qtTexts);
}

} // namespace kelvora::Language
