# Precompiled headers, one per layer, each holding the one below it, so that no layer
# sees a module it may not use (domain: QtCore only). Each is compiled once, by its
# library; the programs, the benchmarks and every test program reuse the one of the
# layer they build on (REUSE_FROM) instead of compiling their own. Reuse needs the
# same compile definitions, which a target has when it links that layer and adds no
# Qt module of its own.
#
# Only the Qt modules and the standard library are precompiled: the project's own
# headers change often, and a change to one in here would rebuild every target.
set(KELVORA_PCH_DOMAIN <QtCore> <algorithm> <functional> <memory> <optional>)
set(KELVORA_PCH_DATA ${KELVORA_PCH_DOMAIN} <QtSql>)
set(KELVORA_PCH_REPORT ${KELVORA_PCH_DATA} <QtGui>)
set(KELVORA_PCH_GUI ${KELVORA_PCH_REPORT} <QtWidgets>)
set(KELVORA_PCH_TESTS ${KELVORA_PCH_GUI} <QtTest>)
