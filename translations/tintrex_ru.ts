<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Contrast</name>
    <message>
        <source>%1 word %2, %3 background.</source>
        <translation>Слово %1 %2, фон %3.</translation>
    </message>
    <message>
        <source>%1 background %2, %3 word.</source>
        <translation>Фон %1 %2, слово %3.</translation>
    </message>
    <message>
        <source>%1 Contrast %2, %3</source>
        <translation>%1 Контраст %2, %3</translation>
    </message>
</context>
<context>
    <name>Describe</name>
    <message>
        <source>fail</source>
        <translation>не проходит</translation>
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
        <translation>Слово %1 на %2: %3 · %4</translation>
    </message>
</context>
<context>
    <name>TColorDialog</name>
    <message>
        <source>Hue and saturation</source>
        <translation>Тон и насыщенность</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Яркость</translation>
    </message>
    <message>
        <source>Selected color</source>
        <translation>Выбранный цвет</translation>
    </message>
    <message>
        <source>Pick Screen Color</source>
        <translation>Взять цвет с экрана</translation>
    </message>
    <message>
        <source>The desktop could not pick a screen color.</source>
        <translation>Не удалось взять цвет с экрана.</translation>
    </message>
    <message>
        <source>Added %1 to the custom colours</source>
        <translation>%1 добавлен в пользовательские цвета</translation>
    </message>
</context>
<context>
    <name>TColorExchange</name>
    <message>
        <source>Not a colour: «%1»</source>
        <translation>Это не цвет: «%1»</translation>
    </message>
    <message>
        <source>Tintrex reads HTML codes such as #1E88E5 or 1E88E5, CSS colours such as rgb(30 136 229), hsl(208 79% 51%) or RebeccaPurple, and channel values such as 30, 136, 229.</source>
        <translation>Tintrex понимает HTML-коды, например #1E88E5 или 1E88E5, цвета CSS, например rgb(30 136 229), hsl(208 79% 51%) или RebeccaPurple, и значения каналов, например 30, 136, 229.</translation>
    </message>
    <message>
        <source>Not a colour: no text.</source>
        <translation>Это не цвет: нет текста.</translation>
    </message>
</context>
<context>
    <name>TFormsMenu</name>
    <message>
        <source>Copy as</source>
        <translation>Копировать как</translation>
    </message>
    <message>
        <source>Recent colours</source>
        <translation>Недавние цвета</translation>
    </message>
    <message>
        <source>Apply %1</source>
        <translation>Применить %1</translation>
    </message>
</context>
<context>
    <name>TPairMenus</name>
    <message>
        <source>Make readable</source>
        <translation>Сделать читаемым</translation>
    </message>
    <message>
        <source>Apply a shade</source>
        <translation>Взять оттенок</translation>
    </message>
    <message>
        <source>Apply a harmony</source>
        <translation>Взять гармонию</translation>
    </message>
    <message>
        <source>Colour vision views…</source>
        <translation>Как видят при нарушениях цветового зрения…</translation>
    </message>
    <message>
        <source>Copy name: %1</source>
        <translation>Копировать имя: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Apply %1, %2</source>
        <translation>Взять %1, %2</translation>
    </message>
    <message>
        <source>Word</source>
        <translation>Слово</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>No colour reaches %1 against %2</source>
        <translation>Ни один цвет не достигает %1 с %2</translation>
    </message>
    <message>
        <source>%1 already reaches %2</source>
        <translation>%1 уже достигает %2</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 до %2</translation>
    </message>
    <message>
        <source>Lightness %1%</source>
        <translation>Светлота %1%</translation>
    </message>
    <message>
        <source>Complement</source>
        <translation>Дополнительный</translation>
    </message>
    <message>
        <source>Triad %1</source>
        <translation>Триада %1</translation>
    </message>
    <message>
        <source>Analogous %1</source>
        <translation>Аналогичный %1</translation>
    </message>
</context>
<context>
    <name>TVisionWindow</name>
    <message>
        <source>Protanopia</source>
        <translation>Протанопия</translation>
    </message>
    <message>
        <source>Deuteranopia</source>
        <translation>Дейтеранопия</translation>
    </message>
    <message>
        <source>Tritanopia</source>
        <translation>Тританопия</translation>
    </message>
    <message>
        <source>Achromatopsia</source>
        <translation>Ахроматопсия</translation>
    </message>
    <message>
        <source>Word %1 on %2</source>
        <translation>Слово %1 на %2</translation>
    </message>
    <message>
        <source>Colour vision</source>
        <translation>Цветовое зрение</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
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
        <translation>КРАСНЫЙ: %1</translation>
    </message>
    <message>
        <source>GREEN: %1</source>
        <translation>ЗЕЛЁНЫЙ: %1</translation>
    </message>
    <message>
        <source>BLUE: %1</source>
        <translation>СИНИЙ: %1</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Color -&gt; HTML</source>
        <translation>Цвет -&gt; HTML</translation>
    </message>
    <message>
        <source>HTML -&gt; Color</source>
        <translation>HTML -&gt; Цвет</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Red channel, 0 to 255</source>
        <translation>Красный канал, от 0 до 255</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Зелёный</translation>
    </message>
    <message>
        <source>Green channel, 0 to 255</source>
        <translation>Зелёный канал, от 0 до 255</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>Blue channel, 0 to 255</source>
        <translation>Синий канал, от 0 до 255</translation>
    </message>
    <message>
        <source>HTML code</source>
        <translation>HTML-код</translation>
    </message>
    <message>
        <source>The colour&apos;s HTML code, to select and copy</source>
        <translation>HTML-код цвета: его можно выделить и скопировать</translation>
    </message>
    <message>
        <source>Colour the preview&apos;s word instead of its background</source>
        <translation>Окрашивать в образце слово, а не фон</translation>
    </message>
    <message>
        <source>HTML to Color</source>
        <translation>HTML в цвет</translation>
    </message>
    <message>
        <source>Type an HTML code to set the channels</source>
        <translation>Ввести HTML-код, чтобы задать каналы</translation>
    </message>
    <message>
        <source>Color to HTML</source>
        <translation>Цвет в HTML</translation>
    </message>
    <message>
        <source>Pick a colour in the colour dialog</source>
        <translation>Выбрать цвет в окне выбора цвета</translation>
    </message>
    <message>
        <source>Korvane Inc. web page</source>
        <translation>Сайт Korvane Inc.</translation>
    </message>
    <message>
        <source>Opens %1 in the browser</source>
        <translation>Открывает %1 в браузере</translation>
    </message>
    <message>
        <source>Введите HTML код цвета. Напр: ACAC96</source>
        <translation>Введите HTML-код цвета, например ACAC96</translation>
    </message>
    <message>
        <source>Enter the HTML colour code, for example ACAC96</source>
        <translation>Введите HTML-код цвета, например ACAC96</translation>
    </message>
    <message>
        <source>Неверный код цвета!</source>
        <translation>Неверный код цвета!</translation>
    </message>
    <message>
        <source>Invalid colour code!</source>
        <translation>Неверный код цвета!</translation>
    </message>
    <message>
        <source>Nothing to undo</source>
        <translation>Нечего отменять</translation>
    </message>
    <message>
        <source>Nothing to redo</source>
        <translation>Нечего повторять</translation>
    </message>
    <message>
        <source>Text: the next move colours the word</source>
        <translation>Текст: дальше окрашивается слово</translation>
    </message>
    <message>
        <source>Text off: the next move colours the background</source>
        <translation>Без текста: дальше окрашивается фон</translation>
    </message>
    <message>
        <source>Already %1</source>
        <translation>Уже %1</translation>
    </message>
    <message>
        <source>Copied %1</source>
        <translation>Скопировано: %1</translation>
    </message>
</context>
</TS>
