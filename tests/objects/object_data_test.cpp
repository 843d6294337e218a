// The objects this program makes: what each holds, the picture it shows, its new versions, and
// its RTF, read back byte for byte; objects of other programs come back unchanged.
#include "objects_fixture.h"

#include "platform/fw/ole_objects.h"
#include "platform/rich/model/document.h"
#include "platform/rich/rtf/reader.h"
#include "platform/rich/rtf/writer.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi/image_decode.h"

namespace objtest {
namespace {

using pl::rich::Document;
using pl::rich::EmbeddedObject;
using pl::rich::PictureFormat;

// Needs the platform that ScreenTest starts: file icons are drawn and pictures decoded through its
// GDI.
class ObjectData : public ScreenTest {};

// One file and the object expected from it. The format shown need not be the file's own: a text
// file is shown as an icon, which is a PNG.
struct FromFileCase {
    const char* file;
    bool link;
    const char* cls;
    PictureFormat shown;
    int pixelW, pixelH; // of the shown picture; 0: an icon, size not fixed here
};

TEST_F(ObjectData, FromFileMakesAPictureOrAFileObjectEmbeddedOrLinked) {
    // The linked rows repeat files of the embedded ones: linking changes what data holds, but
    // neither the class nor the kind of picture shown.
    const FromFileCase cases[] = {
        {"pattern.png", false, pl::ole::kPictureClass, PictureFormat::Png, 12, 8},
        {"green.jpg", false, pl::ole::kPictureClass, PictureFormat::Jpeg, 20, 10},
        {"notes.txt", false, pl::ole::kFileClass, PictureFormat::Png, 0, 0},
        {"pattern.png", true, pl::ole::kPictureClass, PictureFormat::Png, 12, 8},
        {"notes.txt", true, pl::ole::kFileClass, PictureFormat::Png, 0, 0},
    };
    for (const FromFileCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.link ? " linked" : " embedded"));
        const std::string path = DataPath(c.file);
        const std::string bytes = ReadAll(path);
        EmbeddedObject o;
        std::string reason;
        ASSERT_TRUE(pl::ole::ObjectFromFile(path, c.link, o, reason)) << reason;
        EXPECT_EQ(o.kind, pl::rich::ObjectKind::Object);
        EXPECT_EQ(o.className, c.cls);
        EXPECT_EQ(o.linked, c.link);
        EXPECT_EQ(pl::ole::IsLink(o), c.link);
        ASSERT_TRUE(o.result);
        EXPECT_EQ(o.result->format, c.shown);
        EXPECT_TRUE(o.result->CanDrawImage());
        if (c.link) {
            // A link holds a path and no contents. The path is made absolute and normalised, so it
            // doesn't depend on the folder the program runs in.
            EXPECT_EQ(o.data, fs::absolute(path).lexically_normal().string());
            EXPECT_EQ(pl::ole::LinkSource(o), o.data);
        } else if (std::string(c.cls) == pl::ole::kPictureClass) {
            EXPECT_EQ(o.data, bytes);
        } else {
            // A file object holds its name, a NUL and then the bytes, so for notes.txt data begins
            // with "notes.txt" and a zero byte. The name has no folder in it.
            EXPECT_EQ(o.data, std::string(c.file) + '\0' + bytes);
        }
        if (c.pixelW > 0) {
            EXPECT_EQ(o.result->data, bytes); // the picture is the file itself
            EXPECT_EQ(o.result->pixelWidth, c.pixelW);
            EXPECT_EQ(o.result->pixelHeight, c.pixelH);
            // An inch is 1440 twips, so a pixel is 1440 / 96 = 15 of them: 12 x 8 pixels become
            // 180 x 120 twips.
            EXPECT_EQ(o.widthTwips, c.pixelW * 15); // drawn at its size, 96 pixels an inch
            EXPECT_EQ(o.heightTwips, c.pixelH * 15);
        } else {
            // An icon with the name: wide enough for the page and the name, taller than the page.
            EXPECT_GE(o.result->pixelWidth, 64);
            EXPECT_GT(o.result->pixelHeight, 32);
            EXPECT_EQ(o.widthTwips, o.result->pixelWidth * 15);
        }
    }
}

// The picture is 800 x 100 pixels, 12000 x 1500 twips at its own size, which is more than
// kMaxShownWidth. Only the shown size shrinks; the pixels stay 800 wide.
TEST_F(ObjectData, AWidePictureIsShownScaledDownToTheTextWidth) {
    EmbeddedObject o;
    std::string reason;
    ASSERT_TRUE(pl::ole::ObjectFromFile(DataPath("wide.png"), false, o, reason)) << reason;
    EXPECT_EQ(o.result->pixelWidth, 800);
    EXPECT_EQ(o.widthTwips, pl::ole::kMaxShownWidth);
    // The height shrinks in the same ratio as the width. The multiplication comes before the
    // division, since the ratio alone is below one and would be cut to 0 in whole numbers. With a
    // limit of 9000, for example, 1500 * 9000 / 12000 gives 1125.
    EXPECT_EQ(o.heightTwips, 100 * 15 * pl::ole::kMaxShownWidth / (800 * 15));
}

TEST_F(ObjectData, AFileThatCannotBeReadIsRefusedWithItsName) {
    TempDir dir;
    EmbeddedObject o;
    std::string reason;
    EXPECT_FALSE(pl::ole::ObjectFromFile((dir / "missing.png").string(), false, o, reason));
    EXPECT_NE(reason.find("missing.png"), std::string::npos) << reason;
    // Cleared so that the text from the missing file can't answer for the next check.
    reason.clear();
    // A folder is refused even for a link, which would need only its path.
    EXPECT_FALSE(pl::ole::ObjectFromFile(dir.path().string(), true, o, reason));
    EXPECT_NE(reason.find("folder"), std::string::npos) << reason;
}

TEST_F(ObjectData, ANewPictureIsABlankWhiteImage) {
    EmbeddedObject o = pl::ole::NewBlankPicture();
    EXPECT_EQ(o.className, pl::ole::kPictureClass);
    ASSERT_TRUE(o.result);
    EXPECT_EQ(o.result->format, PictureFormat::Png);
    EXPECT_EQ(o.result->pixelWidth, pl::ole::kBlankWidth);
    EXPECT_EQ(o.result->pixelHeight, pl::ole::kBlankHeight);
    // For a picture object the contents and the picture shown are the same bytes; a new one starts
    // that way too.
    EXPECT_EQ(o.data, o.result->data);
    HBITMAP bm =
        pl::gdi::DecodeImage(reinterpret_cast<const uint8_t*>(o.data.data()), o.data.size());
    ASSERT_NE(bm, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    // The second point is the last pixel of the expected size. GetPixel gives CLR_INVALID outside
    // a bitmap, so a smaller image fails here as well as one that isn't white.
    for (POINT p :
         {POINT{0, 0}, POINT{pl::ole::kBlankWidth - 1, pl::ole::kBlankHeight - 1}, POINT{100, 70}})
        EXPECT_EQ(GetPixel(dc, p.x, p.y), RGB(255, 255, 255));
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
}

TEST_F(ObjectData, ContentsAreWhatOpenCopies) {
    std::string reason;
    EmbeddedObject picture, file, link;
    ASSERT_TRUE(pl::ole::ObjectFromFile(DataPath("green.jpg"), false, picture, reason));
    ASSERT_TRUE(pl::ole::ObjectFromFile(DataPath("notes.txt"), false, file, reason));
    ASSERT_TRUE(pl::ole::ObjectFromFile(DataPath("notes.txt"), true, link, reason));
    pl::ole::Contents c;
    ASSERT_TRUE(pl::ole::ContentsOf(picture, c));
    // A picture object holds only the image bytes and no file name, so the copy gets a general
    // name with the extension of its format.
    EXPECT_EQ(c.name, "Picture.jpg");
    EXPECT_EQ(c.bytes, ReadAll(DataPath("green.jpg")));
    EXPECT_TRUE(c.takesChanges);
    ASSERT_TRUE(pl::ole::ContentsOf(file, c));
    // Here the name comes out of data, from the part before the NUL, and the bytes are what
    // follows it.
    EXPECT_EQ(c.name, "notes.txt");
    EXPECT_EQ(c.bytes, "Minutes of the meeting\n");
    EXPECT_FALSE(pl::ole::ContentsOf(link, c)); // a link opens its source instead

    // A file object from elsewhere naming folders in its name stays a plain name.
    EmbeddedObject crafted = file;
    // The NUL is added as a char, so the string keeps it and the name still ends there. Of
    // "../../evil.sh" only the last part is left.
    crafted.data = std::string("../../evil.sh") + '\0' + "x";
    ASSERT_TRUE(pl::ole::ContentsOf(crafted, c));
    EXPECT_EQ(c.name, "evil.sh");
    // Another program's object: its picture, and changes are not taken back into it.
    EmbeddedObject foreign;
    foreign.kind = pl::rich::ObjectKind::Object;
    foreign.className = "Paint.Picture";
    foreign.data = "\x01\x05\x00\x00";
    // ContentsOf can't take a file out of another program's data, so it falls back on the picture
    // shown; here that is the JPEG, hence "Object.jpg".
    foreign.result = picture.result;
    ASSERT_TRUE(pl::ole::ContentsOf(foreign, c));
    EXPECT_EQ(c.name, "Object.jpg");
    EXPECT_EQ(c.bytes, picture.result->data);
    EXPECT_FALSE(c.takesChanges);
    // With no picture either there is nothing to open, though the type can still be named from the
    // class.
    foreign.result = nullptr;
    EXPECT_FALSE(pl::ole::ContentsOf(foreign, c));
    EXPECT_EQ(pl::ole::TypeName(foreign), "Paint.Picture");
}

TEST_F(ObjectData, NewVersionsKeepTheSizeGivenWhileThePixelsKeepTheirs) {
    std::string reason;
    EmbeddedObject o;
    ASSERT_TRUE(pl::ole::ObjectFromFile(DataPath("pattern.png"), false, o, reason));
    // At 15 twips a pixel the 12 x 8 picture would be 180 x 120, so 3000 x 2000 can't be mistaken
    // for a size worked out from the pixels.
    o.widthTwips = 3000; // shown larger than its pixels
    o.heightTwips = 2000;
    // The same pixel size (12 x 8) with other bytes: the size given stays.
    const std::string samePixels = ReadAll(DataPath("pattern.png"));
    EmbeddedObject next = pl::ole::WithContents(o, samePixels);
    EXPECT_EQ(next.widthTwips, 3000);
    // The size is held twice, in the object and in its picture, and the two must agree.
    EXPECT_EQ(next.result->widthTwips, 3000);
    EXPECT_EQ(next.heightTwips, 2000);
    // Another pixel size: the picture's own.
    next = pl::ole::WithContents(o, ReadAll(DataPath("green.jpg")));
    EXPECT_EQ(next.className, pl::ole::kPictureClass);
    EXPECT_EQ(next.data, ReadAll(DataPath("green.jpg")));
    // 20 pixels give 300 twips; the 3000 set above is dropped, as it was meant for a picture of
    // another shape.
    EXPECT_EQ(next.widthTwips, 20 * 15);
    EXPECT_EQ(next.result->format, PictureFormat::Jpeg);
    // A file object stays one whatever its new bytes, with its name.
    EmbeddedObject file;
    ASSERT_TRUE(pl::ole::ObjectFromFile(DataPath("notes.txt"), false, file, reason));
    next = pl::ole::WithContents(file, "changed\n");
    EXPECT_EQ(next.className, pl::ole::kFileClass);
    // Only the part after the NUL is replaced.
    EXPECT_EQ(next.data, std::string("notes.txt") + '\0' + "changed\n");
}

TEST_F(ObjectData, ALinkChangesSourceOrBecomesAnEmbeddedCopy) {
    std::string reason;
    EmbeddedObject link;
    ASSERT_TRUE(pl::ole::ObjectFromFile(DataPath("notes.txt"), true, link, reason));
    // WithSource gets the new path together with the bytes found there, and works out class,
    // picture and size afresh from them. The link had been a text file shown as an icon.
    EmbeddedObject moved =
        pl::ole::WithSource(link, DataPath("pattern.png"), ReadAll(DataPath("pattern.png")));
    EXPECT_TRUE(moved.linked);
    EXPECT_EQ(moved.data, DataPath("pattern.png"));
    EXPECT_EQ(moved.className, pl::ole::kPictureClass); // the new source is a picture
    EXPECT_EQ(moved.result->data, ReadAll(DataPath("pattern.png")));
    EXPECT_EQ(moved.widthTwips, 12 * 15);

    // The caller hands in the source's bytes; they take the place of the path in data, while the
    // size stays at 180 twips.
    EmbeddedObject copy = pl::ole::Unlinked(moved, ReadAll(DataPath("pattern.png")));
    EXPECT_FALSE(copy.linked);
    EXPECT_EQ(copy.className, pl::ole::kPictureClass);
    EXPECT_EQ(copy.data, ReadAll(DataPath("pattern.png")));
    EXPECT_EQ(copy.widthTwips, moved.widthTwips);

    // A file object needs a name in its data, so the last part of the link's path is put before
    // the bytes.
    EmbeddedObject fileCopy = pl::ole::Unlinked(link, ReadAll(DataPath("notes.txt")));
    EXPECT_EQ(fileCopy.className, pl::ole::kFileClass);
    EXPECT_EQ(fileCopy.data, std::string("notes.txt") + '\0' + ReadAll(DataPath("notes.txt")));
}

// ---- RTF
// -----------------------------------------------------------------------------------------

Document WithObject(const EmbeddedObject& o) {
    Document doc;
    // Two spaces stand between the words, and position 7 is between them: six letters and one
    // space come before it. The object takes up one position of its own there.
    doc.Insert(0, "before  after");
    doc.InsertObject(7, o);
    return doc;
}

TEST_F(ObjectData, InsertedObjectsComeBackByteForByteWithAPictureOtherReadersShow) {
    struct Case {
        const char* file;
        bool link;
        const char* pictWord; // what other readers show
    } cases[] = {{"pattern.png", false, "\\pngblip"},
                 {"green.jpg", false, "\\jpegblip"},
                 {"notes.txt", false, "\\pngblip"},
                 {"pattern.png", true, "\\pngblip"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.link ? " linked" : ""));
        EmbeddedObject o;
        std::string reason;
        ASSERT_TRUE(pl::ole::ObjectFromFile(DataPath(c.file), c.link, o, reason));
        // The RTF holds each object twice: its data for this program, and a picture in \result for
        // readers that can't use the data. The checks below look for both before anything is read
        // back.
        const std::string rtf = pl::rich::WriteRtf(WithObject(o));
        EXPECT_NE(rtf.find(c.link ? "{\\object\\objlink" : "{\\object\\objemb"), std::string::npos);
        EXPECT_NE(rtf.find("{\\*\\objclass " + o.className + "}"), std::string::npos);
        EXPECT_NE(rtf.find("{\\*\\objdata"), std::string::npos);
        EXPECT_NE(rtf.find(std::string("{\\result {\\pict") + c.pictWord), std::string::npos);

        pl::rich::ReadResult back = pl::rich::ReadRtf(rtf);
        ASSERT_TRUE(back.Ok()) << back.error;
        // The three bytes are U+FFFC in UTF-8, the character that stands for an object in the
        // text. They count as one position, so the object is found at 7 again.
        EXPECT_EQ(back.document->GetText(), "before \xEF\xBF\xBC after");
        pl::rich::ObjectPtr read = back.document->ObjectAtPos(7);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->className, o.className);
        EXPECT_EQ(read->linked, o.linked);
        EXPECT_EQ(read->data, o.data);
        EXPECT_EQ(read->widthTwips, o.widthTwips);
        EXPECT_EQ(read->heightTwips, o.heightTwips);
        ASSERT_TRUE(read->result);
        EXPECT_EQ(read->result->data, o.result->data);
        EXPECT_EQ(read->result->format, o.result->format);
        EXPECT_EQ(pl::ole::KindOf(*read), pl::ole::KindOf(o));
        // Saved again, the file is the same.
        EXPECT_EQ(pl::rich::WriteRtf(*back.document), rtf);
    }
}

struct CorpusObjects {
    const char* file;
    // A lower bound, so that the loops below can't pass by finding no objects at all.
    size_t atLeast; // objects in it
};

TEST_F(ObjectData, ObjectsOfOtherProgramsAreSavedBackUnchanged) {
    const std::string corpus = std::string(PELLORIN_SHARED_DIR) + "/rtf-corpus/";
    const CorpusObjects files[] = {
        {"rtfpipe/RtfPipe.Tests/Files/PictureObjectEmbed2.rtf", 1},
        {"tika/tika-parsers/tika-parsers-standard/tika-parsers-standard-modules/"
         "tika-parser-microsoft-module/"
         "src/test/resources/test-documents/testRTFEmbeddedFiles.rtf",
         2},
    };
    for (const CorpusObjects& f : files) {
        SCOPED_TRACE(f.file);
        const std::string bytes = ReadAll(corpus + f.file);
        // ReadAll gives an empty string for a file it can't open. The skip leaves the whole test,
        // not just this round of the loop.
        if (bytes.empty()) GTEST_SKIP() << "no corpus file " << f.file;
        pl::rich::ReadResult first = pl::rich::ReadRtf(bytes);
        ASSERT_TRUE(first.document);
        // Objects() can list other kinds too, so only those of kind Object are compared, here and
        // after the second reading.
        std::vector<pl::rich::ObjectAt> before;
        for (const auto& at : first.document->Objects())
            if (at.object->kind == pl::rich::ObjectKind::Object) before.push_back(at);
        ASSERT_GE(before.size(), f.atLeast);
        const std::string saved = pl::rich::WriteRtf(*first.document);
        for (const auto& at : before) {
            EXPECT_EQ(pl::ole::KindOf(*at.object), pl::ole::Kind::Foreign);
            EXPECT_FALSE(at.object->data.empty());
            // The group as the other program wrote it is in the saved file.
            ASSERT_FALSE(at.object->rtf.empty());
            // Found in the saved file and, below, in the source bytes: the group is carried over
            // as text and not written anew from the parsed fields.
            EXPECT_NE(saved.find(at.object->rtf), std::string::npos);
            EXPECT_NE(bytes.find(at.object->rtf), std::string::npos);
        }
        pl::rich::ReadResult again = pl::rich::ReadRtf(saved);
        ASSERT_TRUE(again.document);
        std::vector<pl::rich::ObjectAt> after;
        for (const auto& at : again.document->Objects())
            if (at.object->kind == pl::rich::ObjectKind::Object) after.push_back(at);
        // Must hold before the loop, which uses the indexes of before to reach into after.
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].object->data, before[i].object->data);
            EXPECT_EQ(after[i].object->className, before[i].object->className);
            EXPECT_EQ(after[i].object->rtf, before[i].object->rtf);
            EXPECT_EQ(after[i].object->widthTwips, before[i].object->widthTwips);
        }
    }
}

} // namespace
} // namespace objtest
