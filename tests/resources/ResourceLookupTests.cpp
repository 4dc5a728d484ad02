/*
 * Checks the name lookups of the two embedded resource sets against the embedded arrays and the
 * files on disk. Each query goes through one helper that returns pointer and size together, and
 * the expected bytes are read from the resource directory at run time. The tests cover hits, names
 * from the other set, near misses and the way back from a resource name to its file name.
 */
#include <ProductBinaryData.h>
#include <SharedBinaryData.h>

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using Lookup = const char* (*)(const char*, int&);

// Pairs the pointer a lookup returns with the size it writes through its reference argument, so
// that a test can check both.
struct Found
{
    const char* data;
    int size;
};

// A lookup that misses must also clear the size, so start from a value it cannot return.
Found find(Lookup lookup, const char* name)
{
    int size = -12345;
    const char* data = lookup(name, size);
    return {data, size};
}

juce::MemoryBlock fileBytes(const char* relativePath)
{
    juce::MemoryBlock bytes;
    // A file that cannot be read leaves the block empty, which then shows up as a size mismatch in
    // the comparing test.
    juce::File(KOLBRIN_RESOURCE_DIR).getChildFile(relativePath).loadFileAsData(bytes);
    return bytes;
}

TEST(ResourceLookup, StepKnobIsFoundByNameInTheProductSetOnly)
{
    const auto product = find(ProductBinaryData::getNamedResource, "StepKnob_png");
    ASSERT_NE(product.data, nullptr);
    // Compares addresses, not contents: the lookup has to hand out the embedded array itself.
    EXPECT_EQ(product.data, ProductBinaryData::StepKnob_png);
    EXPECT_EQ(product.size, ProductBinaryData::StepKnob_pngSize);

    const auto onDisk = fileBytes("product/StepKnob.png");
    // The sizes must match before memcmp runs, because it reads the file's length from both
    // buffers.
    ASSERT_EQ((size_t)product.size, onDisk.getSize());
    EXPECT_EQ(std::memcmp(product.data, onDisk.getData(), onDisk.getSize()), 0);
    // The data carries one zero byte past its counted size.
    EXPECT_EQ(product.data[product.size], '\0');

    // The same name in the other set must miss, with both a null pointer and a size of zero.
    const auto shared = find(SharedBinaryData::getNamedResource, "StepKnob_png");
    EXPECT_EQ(shared.data, nullptr);
    EXPECT_EQ(shared.size, 0);
}

TEST(ResourceLookup, EveryResourceIsFoundInItsOwnSetWithTheFilesBytes)
{
    struct Case
    {
        Lookup lookup;
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {ProductBinaryData::getNamedResource, "About_png", "product/About.png"},
        {ProductBinaryData::getNamedResource, "Background_png", "product/Background.png"},
        {ProductBinaryData::getNamedResource, "KnobLoad_png", "product/KnobLoad.png"},
        {ProductBinaryData::getNamedResource, "Switch_png", "product/Switch.png"},
        {SharedBinaryData::getNamedResource, "banner_png", "shared/banner.png"},
        {SharedBinaryData::getNamedResource, "settings_png", "shared/settings.png"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto found = find(c.lookup, c.name);
        const auto onDisk = fileBytes(c.path);
        ASSERT_NE(found.data, nullptr);
        ASSERT_EQ((size_t)found.size, onDisk.getSize());
        EXPECT_EQ(std::memcmp(found.data, onDisk.getData(), onDisk.getSize()), 0);
    }

    // The font is held only to the address and size of its array; its bytes are not compared with
    // a file.
    const auto font = find(SharedBinaryData::getNamedResource, "source_sans_pro_otf");
    EXPECT_EQ(font.data, SharedBinaryData::source_sans_pro_otf);
    EXPECT_EQ(font.size, SharedBinaryData::source_sans_pro_otfSize);
}

TEST(ResourceLookup, NamesThatAreNotExactResourceNamesFindNothing)
{
    // Near misses of one real name: changed case, a dot for the underscore, a trailing space, no
    // suffix. The empty and null names follow, so a lookup has to cope with a null pointer too.
    const char* const names[] = {
        "stepknob_png", "STEPKNOB_PNG", "StepKnob_PNG", "StepKnob.png", "StepKnob_png ", "StepKnob", "",
        nullptr};
    for (auto lookup :
         {Lookup(ProductBinaryData::getNamedResource), Lookup(SharedBinaryData::getNamedResource)})
    {
        for (const char* name : names)
        {
            SCOPED_TRACE(name == nullptr ? "(null)" : name);
            const auto found = find(lookup, name);
            EXPECT_EQ(found.data, nullptr);
            EXPECT_EQ(found.size, 0);
        }
    }
}

TEST(ResourceLookup, OriginalFileNamesComeBackForKnownNamesOnly)
{
    EXPECT_STREQ(ProductBinaryData::getNamedResourceOriginalFilename("Switch_png"), "Switch.png");
    EXPECT_STREQ(ProductBinaryData::getNamedResourceOriginalFilename("StepKnob_png"), "StepKnob.png");
    EXPECT_STREQ(SharedBinaryData::getNamedResourceOriginalFilename("source_sans_pro_otf"),
                 "source_sans_pro.otf");

    // A miss is a null pointer, not an empty string. The last line asks the shared set for a name
    // that the product set knows.
    EXPECT_EQ(ProductBinaryData::getNamedResourceOriginalFilename("switch_png"), nullptr);
    EXPECT_EQ(ProductBinaryData::getNamedResourceOriginalFilename("Switch.png"), nullptr);
    EXPECT_EQ(SharedBinaryData::getNamedResourceOriginalFilename("Switch_png"), nullptr);
}

} // namespace
