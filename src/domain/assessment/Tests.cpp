/*
 * Holds the registry of tests as one static table and the lookups over it. info and testOfButton
 * scan the table in order. hubTests sorts a copy by hubPosition, so the registry itself keeps the
 * settings and report order.
 */
#include "domain/assessment/Tests.h"

#include <algorithm>

namespace kelvora::assessment {

const QVector<TestInfo>& tests()
{
    using R = Release;
    // A new test is one line here, its screen in the table of test screens and its
    // report pages among the page boxes.
    static const QVector<TestInfo> all{
        {Test::MedicalExamination, "SBEXAMEMEDICO", "Exame Médico", 0, R::Medical, "Exame Médico",
         "EXAME_MEDICO", "EXAME_MEDICO_IMP", "Anamnese"},
        {Test::Prescription, "SBPRESCRICAO", "Prescricão de Atividade Física", 5, R::Functional,
         "Prescricão de Atividade Física", "PRESCRICAO_ATIVIDADE", "PRESCRICAO_ATIVIDADE_IMP",
         "Prescricao"},
        {Test::Anamnesis, "SBANAMNESE", "Pessoal / Clínico  ( ANAMNESE )", 1, R::Functional,
         "Pessoal / Clínico  ( ANAMNESE )", "ANAMNESE", "ANAMNESE_IMP", "Anamnese"},
        {Test::CardiacRisk, "SBRISCOCARDIACO", "Teste de Risco Cardíaco", 2, R::Functional,
         "Teste de Risco Cardíaco", "TESTE_CARDIACO", "TESTE_CARDIACO_IMP", "Cardiaco"},
        {Test::Perimetry, "SBMUSCULAR", "Exame Muscular em (cm) - Perimetria", 3, R::Functional,
         "Exame Muscular em (cm) - Perimetria", "EXAME_MUSCULAR", "EXAME_MUSCULAR_IMP", "Muscular"},
        {Test::Postural, "SBPOSTURAL", "Exame Postural", 4, R::Functional, "Exame Postural ",
         "EXAME_POSTURAL", "EXAME_POSTURAL_IMP", "Exame"},
        {Test::Flexitest, "SBFLEXTESTE", "Flex Teste", 6, R::Functional, "Flex Teste", "FLEX_TESTE",
         "FLEX_TESTE_IMP", "FlexTeste"},
        {Test::Ergometric, "SBVO2", "Vo2", 10, R::Functional, "Vo2", "VOZ", "VOZ_IMP",
         "Ergomatrico"},
        {Test::Wells, "SBFLEXIBILIDADE", "Flexibilidade - Banco de Wells", 9, R::Functional,
         "Flexibilidade - Banco de Wells", "FLEXIBILIDADE", "FLEXIBILIDADE_IMP",
         "TesteFlexibilidade"},
        {Test::Abdominal, "SBABDOMINAL", "Teste Abdominal (1 minuto)", 7, R::Functional,
         "Teste Abdominal (1 minuto)", "TESTE_ABDOMINAL", "TESTE_ABDOMINAL_IMP", "TesteAbdominal"},
        {Test::PushUp, "SBFLEXAO", "Teste Flexão de Braço (1 minuto)", 8, R::Functional,
         "Teste Flexão de Braço (1 minuto)", "TESTE_FLEXAO", "TESTE_FLEXAO_IMP", "TesteFlexao"},
        // The nutritional record has a button but no setting: it is never offered.
        {Test::Nutrition, "SBNUTRICIONAL", "Nutricional", 11, R::Functional, nullptr, nullptr,
         nullptr, "Nutricional"},
    };
    return all;
}

const TestInfo& info(Test test)
{
    for (const TestInfo& entry : tests())
        if (entry.test == test)
            return entry;
    // Every enumerator has a registry line, so the loop returns before this point; a Test added
    // without its line would reach undefined behaviour in a release build.
    Q_UNREACHABLE();
}

std::optional<Test> testOfButton(const QString& button)
{
    // The match against the button name is exact and case-sensitive; any other name falls through
    // to nothing.
    for (const TestInfo& entry : tests())
        if (button == QLatin1String(entry.button))
            return entry.test;
    return std::nullopt;
}

QVector<Test> hubTests()
{
    // A copy is sorted so tests() keeps its own order. The hubPosition values 0 to 11 are all
    // distinct, so it does not matter that std::sort is not stable.
    QVector<TestInfo> ordered = tests();
    std::sort(ordered.begin(), ordered.end(),
              [](const TestInfo& a, const TestInfo& b) { return a.hubPosition < b.hubPosition; });
    QVector<Test> hub;
    // The result runs MedicalExamination (0), Anamnesis (1), CardiacRisk (2), Perimetry (3),
    // Postural (4), then Prescription (5), ending with Ergometric (10) and Nutrition (11).
    for (const TestInfo& entry : ordered)
        hub << entry.test;
    return hub;
}

} // namespace kelvora::assessment
