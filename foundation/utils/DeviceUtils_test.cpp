/*
 * Sets made-up screen sizes and densities and checks the aspect families, the tablet decisions of
 * both device classes, and the caching of the tablet flag. Screen, settings and cached flags are
 * shared by the whole process, so the fixture clears them after each test.
 */
#include "foundation/utils/DeviceUtils.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Settings.h"
#include "foundation/utils/DeviceInfoUtils.h"

namespace foundation {
namespace {

class DeviceClassification : public testing::Test {
protected:
    void TearDown() override {
        engine::Screen::Reset();
        engine::Settings::Reset();
        DeviceUtils::Reset();
    }

    // Drops the cached flags too; otherwise `IsTablet` would go on answering for the previous
    // screen.
    static void SetScreen(int width, int height, double dpi) {
        engine::Screen::SetSize(width, height);
        engine::Settings::Set("screen.dpi", dpi);
        DeviceUtils::Reset();
    }
};

TEST_F(DeviceClassification, AspectFamilies) {
    using A = DeviceUtils::ScreenAspect;
    struct Case {
        int width, height;
        A aspect;
    };
    // 2000x1000 tests the fallback: 2.0 is 0.16 from 2.16 and 0.23 from 1.77, so no family takes
    // it.
    const std::vector<Case> cases = {
        {1080, 1920, A::NineOnSixteen}, {1920, 1080, A::iPhone},
        {2000, 1000, A::ThreeOnTwo},    {1400, 1000, A::iPad},
        {1536, 2048, A::TwoOnThree},    {1170, 2532, A::NineOnSixteen},
        {2532, 1170, A::iPhoneX},       {1500, 1000, A::ThreeOnTwo},
        {1450, 1000, A::iPad},           // also near 1.5, but 1.33 comes first
        {1000, 1500, A::NineOnSixteen},  // 0.67 is within 0.15 of 0.56, which comes first
    };
    for (const Case& c : cases) {
        SetScreen(c.width, c.height, 400);
        EXPECT_EQ(DeviceUtils::GetAspectRatio(), c.aspect) << c.width << "x" << c.height;
    }
}

TEST_F(DeviceClassification, TabletRules) {
    struct Case {
        int width, height;
        double dpi;
        DeviceInfoUtils::DeviceTypeEnum deviceType;
        bool isTablet;
    };
    using T = DeviceInfoUtils::DeviceTypeEnum;
    // Both classes see the same screen but draw the line differently: above 6.5 inches for
    // `GetDeviceType`, from 7 inches for `IsTablet`. The second case falls between the two.
    const std::vector<Case> cases = {
        {1080, 2340, 400, T::Phone, false},   // 6.44 inches
        {1080, 2400, 390, T::Tablet, false},  // 6.75: a tablet above 6.5, not yet at 7
        {1600, 2560, 320, T::Tablet, true},   // 9.43
        {1080, 1920, 0, T::Tablet, true},     // no density: infinite diagonal; 9:16 is a tablet shape
        {1920, 1080, 0, T::Tablet, false},    // an iPhone shape
    };
    for (const Case& c : cases) {
        SetScreen(c.width, c.height, c.dpi);
        EXPECT_EQ(DeviceInfoUtils::GetDeviceType(), c.deviceType) << c.width << "x" << c.height << "@" << c.dpi;
        EXPECT_EQ(DeviceUtils::IsTablet(), c.isTablet) << c.width << "x" << c.height << "@" << c.dpi;
        EXPECT_FALSE(DeviceUtils::IsDesktop());
    }
}

TEST_F(DeviceClassification, DiagonalIsLoggedAndTabletFlagIsMeasuredOnce) {
    SetScreen(1080, 2340, 400);
    // The capture has to exist before the call whose log line it counts.
    engine::LogCapture log;
    EXPECT_NEAR(DeviceInfoUtils::DeviceDiagonalSizeInInches(), 6.443F, 0.001F);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Getting device inches: 6.44"), 1);

    EXPECT_FALSE(DeviceUtils::IsTablet());
    // Changes the size without dropping the cache. At 400 dpi this screen measures about 7.5
    // inches, so a fresh measurement would say tablet; the old answer shows that the flag was
    // kept.
    engine::Screen::SetSize(1600, 2560);
    EXPECT_FALSE(DeviceUtils::IsTablet());
    EXPECT_FALSE(DeviceUtils::AspectRationWiderThan2());
    engine::Screen::SetSize(2340, 1080);
    // The aspect question is not cached, so it follows the new size at once.
    EXPECT_TRUE(DeviceUtils::AspectRationWiderThan2());
}

}  // namespace
}  // namespace foundation
