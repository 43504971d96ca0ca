#pragma once

#include <QString>

namespace kelvora::assessment {

// The ages a test's screen opens for (inclusive bounds). Outside a hard rule the screen
// refuses to open; outside an advisory one the user is asked whether to go on.
struct AgeRule {
    enum class Kind { Hard, Advisory };
    Kind kind;
    int minimum;
    int maximum;

    bool admits(int age) const { return minimum <= age && age <= maximum; }
    // The detail under "Idade não considerada para este protocolo!".
    QString detail() const;
};

} // namespace kelvora::assessment
