#pragma once

class QCoreApplication;

namespace kelvora::Language {

// Everything the programs show is Brazilian Portuguese: numbers and dates by the
// pt_BR locale, and Qt's own texts (the buttons of a question box, the file dialogs,
// the command line's help) from the translations the system installs. False when
// those translations are missing: Qt's texts then stay in English.
bool useBrazilianPortuguese(QCoreApplication& application);

} // namespace kelvora::Language
