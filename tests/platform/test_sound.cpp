// The player of the machine sounds, on the sounds shipped beside the executable.
#include "CoreTestSupport.h"

#include "platform/AppPaths.h"
#include "platform/desktop/Sound.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

TEST(Sounds, PlayerIsSilentAndQuietAboutMissingFiles)
{
    MessageBoxRecorder boxes;
    QElapsedTimer timer;
    timer.start();
    platform::PlaySound(platform::AppPath() + "\\sound\\none.wav");
    platform::PlaySound(platform::AppPath() + "\\sound\\fast.wav");
    platform::PlaySound(platform::AppPath() + "\\SOUND\\slow.wav"); // found whatever the case
    platform::StopSound();
    EXPECT_LT(timer.elapsed(), 2000); // asynchronous: nothing waits for the sound
    EXPECT_TRUE(boxes.shown.empty());
}
