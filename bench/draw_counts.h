// Counts of the drawing calls our code makes, gathered by wrapping raylib's functions at
// link time (see bench/CMakeLists.txt).
#pragma once

enum CountedCall { CountLine, CountLineV, CountCircle, CountCircleLines, CountRectangle, CountRectangleRec, CountText, CountedKinds };

extern long drawCounts[CountedKinds];
