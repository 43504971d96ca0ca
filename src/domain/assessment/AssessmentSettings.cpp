/*
 * Builds the settings lists and the hub's offer rule. testSettings derives its rows once from the
 * test registry and appends the two pages that are no test, while protocolSettings is a fixed
 * list. offeredTests checks both lists against one settings row: a test by its release and a "Sim"
 * column, and a protocol by any value but "Não".
 */
#include "domain/assessment/AssessmentSettings.h"

#include "domain/YesNo.h"

namespace kelvora::assessment {

const QVector<AssessmentSetting>& testSettings()
{
    // Built on the first call and kept for later calls. Tests without a settings label, such as
    // the nutritional record, get no row.
    static const QVector<AssessmentSetting> settings = [] {
        QVector<AssessmentSetting> listed;
        for (const TestInfo& test : tests())
            if (test.settingsLabel)
                listed.append({test.settingsLabel, test.offered, test.printed});
        // Appended after every test, so these two pages always come last, introduction before
        // cover.
        listed.append({"Introdução", nullptr, "INTRODUCAO_IMP"});
        listed.append({"Folha de Rosto", nullptr, "FOLHA_ROSTO_IMP"});
        return listed;
    }();
    return settings;
}

const QVector<AssessmentSetting>& protocolSettings()
{
    static const QVector<AssessmentSetting> settings{
        {"Pollock (3 dobras - masculino 18-64 e feminino 18-55 anos)", "CORPORAL_POLLOCK3",
         "CORPORAL_POLLOCK3_IMP"},
        {"Pollock /Jackson (7 dobras - masculino 18-64 e feminino 18-55 anos)", "CORPORAL_POLLOCK7",
         "CORPORAL_POLLOCK7_IMP"},
        {"Índice de Massa Corporal (IMC)", "CORPORAL_IMC", "CORPORAL_IMC_IMP"},
        {"Protocolo  de Slaughter et alii para Crianças (7 a 17 anos)", "CORPORAL_SLAUGHTER",
         "CORPORAL_SLAUGHTER_IMP"},
        {"Relação Cintura Quadril (20 e 69 anos)", "CORPORAL_CINTURA_QUADRIL",
         "CORPORAL_CINTURA_QUADRIL_IMP"},
        {"Faulkner", "CORPORAL_FAULKNER", "CORPORAL_FAULKNER_IMP"},
        {"Lohman para Criança (6 a 16 anos)", "CORPORAL_LOHMAN", "CORPORAL_LOHMAN_IMP"},
        {"Trans & Weltman para Idosos (62 a 79 anos)", "CORPORAL_TRANS_WELTMAN",
         "CORPORAL_TRANS_WELTMAN_IMP"},
    };
    return settings;
}

OfferedTests offeredTests(const QHash<QString, QVariant>& settings, bool medicalRelease,
                          bool functionalRelease)
{
    OfferedTests offer;
    for (const TestInfo& test : tests()) {
        const bool released = test.release == Release::Medical ? medicalRelease : functionalRelease;
        if (test.offered && released && isSim(settings.value(QLatin1String(test.offered))))
            offer.tests << QLatin1String(test.offered);
    }
    // Without the functional release no protocol is listed and bodyComposition stays false, even
    // when the medical release let the medical examination through.
    if (!functionalRelease)
        return offer;
    for (const AssessmentSetting& protocol : protocolSettings()) {
        const QString column = QLatin1String(protocol.offered);
        // A test needs "Sim", but a protocol is only turned away by "Não", so a value that isSim
        // and isNao both reject offers the protocol and would not offer a test.
        if (!isNao(settings.value(column)))
            offer.protocols << column;
    }
    // Derived from the list, so the button is on exactly when at least one protocol is.
    offer.bodyComposition = !offer.protocols.isEmpty();
    return offer;
}

} // namespace kelvora::assessment
