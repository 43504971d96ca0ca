#pragma once

// A students' file for kelvora-cli students import: random but reproducible names
// and addresses, written a line at a time so that a file of any size takes no memory.
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <iterator>

namespace kelvora::bench {

inline QString randomName(QRandomGenerator& random)
{
    static const char* const first[] = {"ANA",    "BRUNO",    "CARLA",  "DANIEL",  "EDUARDA",
                                        "FABIO",  "GABRIELA", "HUGO",   "ISABELA", "JOAO",
                                        "KARINA", "LUCAS",    "MARIA",  "NELSON",  "OLIVIA",
                                        "PEDRO",  "RAFAELA",  "SERGIO", "TATIANA", "VITOR"};
    static const char* const last[] = {"ALMEIDA",  "BARBOSA", "CARDOSO", "DIAS",  "FERREIRA",
                                       "GOMES",    "LIMA",    "MARTINS", "NUNES", "OLIVEIRA",
                                       "PEREIRA",  "RIBEIRO", "SANTOS",  "SILVA", "SOUZA",
                                       "TEIXEIRA", "VIEIRA",  "XAVIER"};
    const auto pick = [&random](const auto& list) {
        return QLatin1String(list[random.bounded(int(std::size(list)))]);
    };
    return pick(first) + QLatin1Char(' ') + pick(last) + QLatin1Char(' ') + pick(last);
}

// Writes `students` students, without numbers (the import gives them the next ones),
// into the file `path`. False when it cannot be written.
inline bool writeStudentCsv(const QString& path, int students)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QRandomGenerator random(42);
    file.write("NOME;SEXO;ENDERECO;BAIRRO;CIDADE;ESTADO;CEP;DATA_NASCIMENTO;EMAIL\n");
    for (int i = 0; i < students; ++i)
        file.write(QStringLiteral("%1;%2;RUA %3, %4;CENTRO;NITEROI;RJ;24020-070;%5/%6/%7;\n")
                       .arg(randomName(random),
                            random.bounded(2) ? QStringLiteral("F") : QStringLiteral("M"))
                       .arg(random.bounded(500))
                       .arg(random.bounded(2000))
                       .arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'))
                       .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0'))
                       .arg(1950 + random.bounded(60))
                       .toUtf8());
    return file.flush();
}

} // namespace kelvora::bench
