// The size a picture shows at from its RTF properties: a WMF's extent in its mapping mode's
// units, the goal size, cropping and scaling; and its bytes written back as they were read.
#include <gtest/gtest.h>

#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/writer.h"

namespace pl::rich {
namespace {

TEST(PictureSizeTest, MappingModesGoalsCropsAndScalesGiveTheShownSize) {
    struct Case {
        const char* words;
        int32_t width, height;
    } cases[] = {
        {"\\wmetafile8\\picw5080\\pich2540", 2880, 1440}, // hundredths of a millimetre
        {"\\wmetafile1\\picw192\\pich96", 2880, 1440},    // pixels
        {"\\wmetafile2\\picw508\\pich254", 2880, 1440},   // tenths of a millimetre
        {"\\wmetafile4\\picw200\\pich100", 2880, 1440},   // hundredths of an inch
        {"\\wmetafile5\\picw2000\\pich1000", 2880, 1440}, // thousandths of an inch
        {"\\wmetafile6\\picw2880\\pich1440", 2880, 1440}, // twips
        {"\\emfblip\\picw5080\\pich2540", 2880, 1440},
        {"\\wmetafile8\\picw5080\\pich2540\\picwgoal1440\\pichgoal720", 1440, 720},
        {"\\wmetafile8\\picwgoal2880\\pichgoal1440\\piccropl720\\piccropr720\\piccropb360", 1440, 1080},
        {"\\wmetafile8\\picwgoal2880\\pichgoal1440\\piccropl-720\\picscalex50", 1800, 1440},
        {"\\emfblip\\picwgoal2880\\pichgoal1440\\piccropl3000", 0, 1440}, // cropped away
    };
    for (const Case& c : cases) {
        const std::string group = std::string("{\\pict") + c.words + " 0102}";
        ReadResult r = ReadRtf("{\\rtf1 " + group + "}");
        ASSERT_TRUE(r.Ok()) << c.words;
        auto objects = r.document->Objects();
        ASSERT_EQ(objects.size(), 1u) << c.words;
        EXPECT_EQ(objects[0].object->widthTwips, c.width) << c.words;
        EXPECT_EQ(objects[0].object->heightTwips, c.height) << c.words;
        EXPECT_NE(WriteRtf(*r.document).find(group), std::string::npos) << c.words;
    }
}

} // namespace
} // namespace pl::rich
