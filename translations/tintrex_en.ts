<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Contrast</name>
    <message>
        <source>%1 word %2, %3 background.</source>
        <translation>%1 word %2, %3 background.</translation>
    </message>
    <message>
        <source>%1 background %2, %3 word.</source>
        <translation>%1 background %2, %3 word.</translation>
    </message>
    <message>
        <source>%1 Contrast %2, %3</source>
        <translation>%1 Contrast %2, %3</translation>
    </message>
</context>
<context>
    <name>Describe</name>
    <message>
        <source>fail</source>
        <translation>fail</translation>
    </message>
    <message>
        <source>%1:1, %2</source>
        <translation>%1:1, %2</translation>
    </message>
    <message>
        <source>APCA Lc %1</source>
        <translation>APCA Lc %1</translation>
    </message>
    <message>
        <source>= %1</source>
        <translation>= %1</translation>
    </message>
    <message>
        <source>≈ %1 (ΔE %2)</source>
        <translation>≈ %1 (ΔE %2)</translation>
    </message>
    <message>
        <source>Word %1 on %2: %3 · %4</source>
        <translation>Word %1 on %2: %3 · %4</translation>
    </message>
</context>
<context>
    <name>TColorDialog</name>
    <message>
        <source>Hue and saturation</source>
        <translation>Hue and saturation</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Selected color</source>
        <translation>Selected color</translation>
    </message>
    <message>
        <source>Pick Screen Color</source>
        <translation>Pick Screen Color</translation>
    </message>
    <message>
        <source>The desktop could not pick a screen color.</source>
        <translation>The desktop could not pick a screen color.</translation>
    </message>
    <message>
        <source>Added %1 to the custom colours</source>
        <translation>Added %1 to the custom colours</translation>
    </message>
</context>
<context>
    <name>TColorExchange</name>
    <message>
        <source>Not a colour: «%1»</source>
        <translation>Not a colour: «%1»</translation>
    </message>
    <message>
        <source>Tintrex reads HTML codes such as #1E88E5 or 1E88E5, CSS colours such as rgb(30 136 229), hsl(208 79% 51%) or RebeccaPurple, and channel values such as 30, 136, 229.</source>
        <translation>Tintrex reads HTML codes such as #1E88E5 or 1E88E5, CSS colours such as rgb(30 136 229), hsl(208 79% 51%) or RebeccaPurple, and channel values such as 30, 136, 229.</translation>
    </message>
    <message>
        <source>Not a colour: no text.</source>
        <translation>Not a colour: no text.</translation>
    </message>
</context>
<context>
    <name>TFormsMenu</name>
    <message>
        <source>Copy as</source>
        <translation>Copy as</translation>
    </message>
    <message>
        <source>Recent colours</source>
        <translation>Recent colours</translation>
    </message>
    <message>
        <source>Apply %1</source>
        <translation>Apply %1</translation>
    </message>
</context>
<context>
    <name>TPairMenus</name>
    <message>
        <source>Make readable</source>
        <translation>Make readable</translation>
    </message>
    <message>
        <source>Apply a shade</source>
        <translation>Apply a shade</translation>
    </message>
    <message>
        <source>Apply a harmony</source>
        <translation>Apply a harmony</translation>
    </message>
    <message>
        <source>Colour vision views…</source>
        <translation>Colour vision views…</translation>
    </message>
    <message>
        <source>Copy name: %1</source>
        <translation>Copy name: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Apply %1, %2</source>
        <translation>Apply %1, %2</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>No colour reaches %1 against %2</source>
        <translation>No colour reaches %1 against %2</translation>
    </message>
    <message>
        <source>%1 already reaches %2</source>
        <translation>%1 already reaches %2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Lightness %1%</source>
        <translation>Lightness %1%</translation>
    </message>
    <message>
        <source>Complement</source>
        <translation>Complement</translation>
    </message>
    <message>
        <source>Triad %1</source>
        <translation>Triad %1</translation>
    </message>
    <message>
        <source>Analogous %1</source>
        <translation>Analogous %1</translation>
    </message>
</context>
<context>
    <name>TVisionWindow</name>
    <message>
        <source>Protanopia</source>
        <translation>Protanopia</translation>
    </message>
    <message>
        <source>Deuteranopia</source>
        <translation>Deuteranopia</translation>
    </message>
    <message>
        <source>Tritanopia</source>
        <translation>Tritanopia</translation>
    </message>
    <message>
        <source>Achromatopsia</source>
        <translation>Achromatopsia</translation>
    </message>
    <message>
        <source>Word %1 on %2</source>
        <translation>Word %1 on %2</translation>
    </message>
    <message>
        <source>Colour vision</source>
        <translation>Colour vision</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>RED: %1</source>
        <translation>RED: %1</translation>
    </message>
    <message>
        <source>GREEN: %1</source>
        <translation>GREEN: %1</translation>
    </message>
    <message>
        <source>BLUE: %1</source>
        <translation>BLUE: %1</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Color -&gt; HTML</source>
        <translation>Color -&gt; HTML</translation>
    </message>
    <message>
        <source>HTML -&gt; Color</source>
        <translation>HTML -&gt; Color</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Red channel, 0 to 255</source>
        <translation>Red channel, 0 to 255</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Green channel, 0 to 255</source>
        <translation>Green channel, 0 to 255</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Blue channel, 0 to 255</source>
        <translation>Blue channel, 0 to 255</translation>
    </message>
    <message>
        <source>HTML code</source>
        <translation>HTML code</translation>
    </message>
    <message>
        <source>The colour&apos;s HTML code, to select and copy</source>
        <translation>The colour&apos;s HTML code, to select and copy</translation>
    </message>
    <message>
        <source>Colour the preview&apos;s word instead of its background</source>
        <translation>Colour the preview&apos;s word instead of its background</translation>
    </message>
    <message>
        <source>HTML to Color</source>
        <translation>HTML to Color</translation>
    </message>
    <message>
        <source>Type an HTML code to set the channels</source>
        <translation>Type an HTML code to set the channels</translation>
    </message>
    <message>
        <source>Color to HTML</source>
        <translation>Color to HTML</translation>
    </message>
    <message>
        <source>Pick a colour in the colour dialog</source>
        <translation>Pick a colour in the colour dialog</translation>
    </message>
    <message>
        <source>Korvane Inc. web page</source>
        <translation>Korvane Inc. web page</translation>
    </message>
    <message>
        <source>Opens %1 in the browser</source>
        <translation>Opens %1 in the browser</translation>
    </message>
    <message>
        <source>Введите HTML код цвета. Напр: ACAC96</source>
        <translation>Enter the HTML colour code, for example ACAC96</translation>
    </message>
    <message>
        <source>Enter the HTML colour code, for example ACAC96</source>
        <translation>Enter the HTML colour code, for example ACAC96</translation>
    </message>
    <message>
        <source>Неверный код цвета!</source>
        <translation>Invalid colour code!</translation>
    </message>
    <message>
        <source>Invalid colour code!</source>
        <translation>Invalid colour code!</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Nothing to undo</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Nothing to redo</translation>
    </message>
    <message>
        <source>Text: the next move colours the word</source>
        <translation>Text: the next move colours the word</translation>
    </message>
    <message>
        <source>Text off: the next move colours the background</source>
        <translation>Text off: the next move colours the background</translation>
    </message>
    <message>
        <source>Already %1</source>
        <translation>Already %1</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>Copied %1</translation>
    </message>
</context>
</TS>
