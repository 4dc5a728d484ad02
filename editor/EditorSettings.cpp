#include "EditorSettings.h"

#include "BaseEditor.h"
#include "FileReplace.h"
#include "Menu.h"

#include <filesystem>
#include <system_error>

namespace PMA
{

namespace
{
struct SensitivityChoice
{
    int code;
    const char* value;
    int dragPixels;
};

// Mouse travel, in pixels, for a drag across a knob's whole range.
constexpr SensitivityChoice sensitivityChoices[] = {
    {Menu::sensitivityNormal, "normal", 215},
    {Menu::sensitivityMedium, "medium", 290},
    {Menu::sensitivityLow, "low", 370},
};

struct SizeChoice
{
    int code;
    const char* value;
    float scale;
};

// The menu's labels spell these factors out as percentages, for example 1.5f as "XL (150%)", so
// the two have to change together.
constexpr SizeChoice sizeChoices[] = {
    {Menu::guiSizeXS, "xs", 0.8f}, {Menu::guiSizeS, "s", 0.9f},   {Menu::guiSizeM, "m", 1.0f},
    {Menu::guiSizeL, "l", 1.1f},   {Menu::guiSizeXL, "xl", 1.5f}, {Menu::guiSizeXXL, "xxl", 2.0f},
};

// Returns a reference into the table itself, which lives as long as the program. An unknown code
// gets the fallback's entry, and the first entry serves if the fallback is absent too.
template <typename Choice, size_t size>
const Choice& findByCode(const Choice (&choices)[size], int code, int fallbackCode)
{
    for (const auto& choice : choices)
        if (choice.code == code)
            return choice;
    for (const auto& choice : choices)
        if (choice.code == fallbackCode)
            return choice;
    return choices[0];
}

// The comparison is exact and case-sensitive: "xl" gives guiSizeXL, while "XL" gives the fallback.
template <typename Choice, size_t size>
int codeForValue(const Choice (&choices)[size], const juce::String& value, int fallbackCode)
{
    for (const auto& choice : choices)
        if (value == choice.value)
            return choice.code;
    return fallbackCode;
}

constexpr int maximumJsonNesting = 32;
} // namespace

namespace EditorSettings
{

juce::String settingsFileText(juce::DynamicObject& settings)
{
    juce::MemoryOutputStream out;
    // Has to come before the writing, because the stream hands this line end to the JSON writer as
    // it goes.
    out.setNewLineString("\r\n");
    settings.writeAsJSON(out, 0, false, 15);
    return out.toUTF8();
}

bool nestsTooDeeply(const juce::String& jsonText)
{
    int depth = 0;
    // JUCE's parser takes strings in single quotes as well as in double quotes; a bracket in
    // either kind is text, and a backslash makes the character after it text.
    juce::juce_wchar quote = 0;
    for (auto p = jsonText.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (quote != 0)
        {
            if (c == '\\' && !p.isEmpty())
                p.getAndAdvance();
            else if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '[' || c == '{')
        {
            if (++depth > maximumJsonNesting)
                return true;
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return false;
}

juce::String readSettingsFileText(const juce::File& file)
{
    // Only a regular file, or a link to one, is read: a FIFO would block the editor for good
    // and a device such as /dev/zero never ends.
    std::error_code error;
    const auto path = std::filesystem::u8path(file.getFullPathName().toRawUTF8());
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status))
        return {};
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > maxSettingsFileBytes)
        return {};

    juce::FileInputStream in(file);
    if (!in.openedOk())
        return {};
    // The file may have grown since it was measured; what is read stays within the limit.
    constexpr int limit = static_cast<int>(maxSettingsFileBytes);
    juce::HeapBlock<char> bytes(limit + 1);
    int numRead = 0;
    while (numRead <= limit)
    {
        const auto chunk = in.read(bytes.get() + numRead, limit + 1 - numRead);
        if (chunk <= 0)
            break;
        numRead += chunk;
    }
    if (numRead > limit || in.getStatus().failed())
        return {};
    return juce::String::createStringFromData(bytes.get(), numRead);
}

} // namespace EditorSettings

void Menu::setKnobMode(int mode)
{
    knobMode = mode == knobModeCircular ? knobModeCircular : knobModeLinear;
    const bool circular = knobMode == knobModeCircular;
    const auto style = circular ? juce::Slider::Rotary : juce::Slider::RotaryHorizontalVerticalDrag;

    // Vertical sliders in the list keep their style, since a rotary one would change how they are
    // drawn and dragged.
    if (editor != nullptr)
        for (auto* knob : editor->knobs)
            if (knob->getSliderStyle() != juce::Slider::LinearVertical)
                knob->setSliderStyle(style);

    settings->setProperty(EditorSettings::knobModeKey, circular ? "circular" : "linear");
}

void Menu::setKnobSensitivity(int sensitivity)
{
    const auto& choice = findByCode(sensitivityChoices, sensitivity, sensitivityNormal);
    knobSensitivity = choice.code;

    // More pixels for the full range make a slower knob: a drag of 43 pixels covers a fifth of the
    // range at 215, but under an eighth at 370.
    if (editor != nullptr)
        for (auto* knob : editor->knobs)
            knob->setMouseDragSensitivity(choice.dragPixels);

    settings->setProperty(EditorSettings::knobSensitivityKey, choice.value);
}

void Menu::setGuiSize(int size)
{
    const auto& choice = findByCode(sizeChoices, size, guiSizeM);
    guiSize = choice.code;
    // One factor for the whole process: every open editor of every instance follows it.
    juce::Desktop::getInstance().setGlobalScaleFactor(choice.scale);
    settings->setProperty(EditorSettings::guiSizeKey, choice.value);
}

void Menu::saveSettings()
{
    const juce::File file(settingsPath);
    const auto folder = file.getParentDirectory();
    if (!folder.isDirectory())
    {
        // A plain file in the folder's place would keep the folder from being made.
        folder.deleteFile();
        folder.createDirectory();
    }
    // An empty folder in the file's place would block every save. Deleting a folder removes it
    // only when it is empty: one with content is the user's and stays, and nothing is written.
    if (file.isDirectory() && !file.isSymbolicLink())
        file.deleteFile();
    // Failures are absorbed: the settings stay in force in the open editor, and the next one
    // reads the old file, which a failed write leaves in place.
    replaceFileContent(file, EditorSettings::settingsFileText(*settings));
}

void Menu::loadSettings()
{
    // Anything but a small regular file counts as malformed: the defaults apply.
    const auto text = EditorSettings::readSettingsFileText(juce::File(settingsPath));
    juce::var parsed;
    if (!EditorSettings::nestsTooDeeply(text))
        parsed = juce::JSON::parse(text);

    // A missing key or a value that is not one of ours gives that setting's default alone.
    const auto read = [&parsed](const char* key, const char* fallback)
    { return parsed.getProperty(juce::Identifier(key), fallback).toString(); };

    setKnobMode(read(EditorSettings::knobModeKey, "linear") == "circular" ? knobModeCircular
                                                                          : knobModeLinear);
    setKnobSensitivity(codeForValue(sensitivityChoices, read(EditorSettings::knobSensitivityKey, "normal"),
                                    sensitivityNormal));
    setGuiSize(codeForValue(sizeChoices, read(EditorSettings::guiSizeKey, "m"), guiSizeM));
}

} // namespace PMA
