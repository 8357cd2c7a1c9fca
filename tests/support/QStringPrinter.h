#pragma once
// A failing comparison shows a QString as text, where GoogleTest would dump its bytes. The test
// support puts this before every test source (the compiler's -include): a source that printed a
// QString without it would bring the byte dump into its program, and the link would keep
// whichever printer came first. GoogleTest finds a printer beside its type: QString's in the
// global namespace.

#include <QString>

#include <iosfwd>

void PrintTo(const QString& text, std::ostream* os);
