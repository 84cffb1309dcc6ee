#pragma once

#include <QString>

// The sample map and the recorded round that several mapctl tests run on.
inline const QString Duel = QStringLiteral(EXAMPLES_DIR "/duel.Map");
inline const QString GoldenScript = QStringLiteral(PLAY_TEST_DATA "/duel-round.txt");
