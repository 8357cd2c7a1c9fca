// Failing comparisons of texts and of recorded settings writes show them as text, not bytes.
#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Printers, ShowTextsAndRecordedWritesAsText)
{
    EXPECT_EQ(::testing::PrintToString(QString("G01 \"X\u00e9\"\r\n\t\\\x01")), R"("G01 \"Xé\"\r\n\t\\\x01")");
    // Through the support's own code, which uses the QString printer the link kept: a source
    // printing a QString without seeing the printer could have brought in the byte dump.
    const std::vector<RecordingStore::Write> writes{{"TextEditor", "Font", "Courier New"}};
    EXPECT_EQ(::testing::PrintToString(writes), R"({ {"TextEditor", "Font", "Courier New"} })");
}
