#pragma once
// Texts the program writes into the dataset file or shows through the GIS, for the code page
// tests.

namespace codepage_test {

struct TextRow {
    const char* name;
    const char* utf8;
};

// Texts the program writes into the dataset file or shows through the GIS.
inline const TextRow kTexts[] = {
    {"coordinate system entry", "19座標系 I"},
    {"half-width katakana", "横ﾒﾙｶﾄﾙ"},
    {"bare coordinate system word", "座標系"},
    {"prompt with full-width punctuation", "図郭の四隅の位置をクリックして下さい．＜[Esc]キーで中止＞"},
    {"half-width middle dot", "0.図郭内部の端点･合流点"},
    {"full-width letters", "ＯＫ"},
    {"half-width cancel", "ｷｬﾝｾﾙ"},
    {"full-width bracket and accelerator", "＜ 戻る(&B)"},
    {"voiced half-width katakana", "ﾌｧｲﾙ名を付けて保存"},
    {"message with full stop", "標高値が大きすぎます．"},
    {"full-width tilde", " ５．１～４ を繰り返す．"},
    {"ideographic space", "　トレースを開始します．"},
    {"backslash", "C:\\data\\sheet.dat"},
    {"tilde", "~user"},
    {"plain ASCII", "plain format V.2 [Data] 0.0 0.0 -99.00"},
};

}  // namespace codepage_test
