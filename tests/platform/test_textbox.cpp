/*
 * Checks that a KeyPress handler can rewrite or cancel each typed character through its reference
 * argument, that KeyUp reports a code and shift state per key, and that pasted text never reaches
 * KeyPress.
 */
#include "platform/widgets/TextBox.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <vector>

TEST(TextBox, KeyHandlersCanChangeOrSwallowTypedCharactersButNotPastedText)
{
    TextBox b;
    std::vector<std::pair<int, int>> ups;
    // Letter codes 97 to 122 drop by 32 to their capitals, and setting the value to 0 cancels the
    // character.
    QObject::connect(&b, &TextBox::KeyPress, [](qint16& ascii) {
        if (ascii >= 97 && ascii <= 122)
            ascii = qint16(ascii - 32);
        if (ascii == '#')
            ascii = 0;
    });
    QObject::connect(&b, &TextBox::KeyUp, [&](qint16 code, qint16 shift) { ups.emplace_back(code, shift); });

    QTest::keyClicks(&b, "g1#x");
    EXPECT_EQ(b.text(), QStringLiteral("G1X")); // lowered letters typed as capitals, # swallowed
    ASSERT_EQ(ups.size(), 4u);
    EXPECT_EQ(ups[0], std::make_pair(71, 0));
    QTest::keyClick(&b, Qt::Key_Return);
    EXPECT_EQ(ups.back(), std::make_pair(13, 0));

    // The lower-case z survives, so the paste never went through the handler.
    QGuiApplication::clipboard()->setText(QStringLiteral(" z-5"));
    QTest::keyClick(&b, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(b.text(), QStringLiteral("G1X z-5"));
}
