// Every text the game's own code translates, one table per text, and each language's own
// name. The entries for Arabic are given in reading order and stored in their display form.
#include <array>
#include <utility>
#include <vector>

#include "localisation/arabic_shaping.hpp"
#include "localisation/language_manager.hpp"

namespace qx {

namespace {

// The Arabic texts of this file in reading order, gathered while its tables are made (as
// the program starts) and never changed after: builds without a shaping library look
// their display forms up in a table made from these at build time.
std::vector<std::string>& arabic_sources() {
    // Being local to the function, the list is built on the first call, so it already exists when
    // the first table or name defined below records a text, whichever initialiser gets here first.
    static std::vector<std::string> texts;
    return texts;
}

// Notes the reading-order text in arabic_sources, then hands back its shaped form. It is noted
// even if it was noted before: VARNOwork and OBRILTwork share one Arabic word, so the list holds
// that word twice and whoever reads it must accept repeats.
std::string arabic_display(std::string logical) {
    arabic_sources().push_back(logical);
    return shape_arabic_for_display(logical);
}

// Turns a table's rows into a TranslationTable and shapes the Arabic row on the way, so the tables
// below can be typed in reading order. Nothing is filled in for a language without a row; the
// table simply lacks that key, as YEAR_SUFFIX shows.
TranslationTable make_table(std::vector<std::pair<Language, std::string>> entries) {
    TranslationTable table;
    // Bound by plain reference so that the moves below take the strings out of this function's own
    // vector instead of copying them; the vector is not read again afterwards.
    for (auto& [language, text] : entries) {
        // Only the chosen arm runs, so each text is moved once and only Arabic rows reach
        // arabic_sources. Shaping here as well as in a row would shape the text twice and note the
        // display form as if it were a source.
        table.emplace(language, language == Language::arabic ? arabic_display(std::move(text)) : std::move(text));
    }
    return table;
}

}  // namespace

// A name is tied to its language only by its position, unlike the tables below, which use Language
// as key; moving an entry changes which index finds it. There is one entry for Chinese where the
// tables have two keys. Arabic calls arabic_display itself, since no make_table does it here, and
// as objects in one source file are initialised in the order they are defined, its name is the
// first text in arabic_sources.
const std::array<std::string, 13> LanguageManager::LANGUAGE_NAMES = {
    "English", "Italiano", "Español", "Deutsch", "Polski", "Français", "Português",
    "Русский", arabic_display("العربية"), "हिन्दी", "中文", "한국어", "日本語"};

// Gives out the list itself, not a copy. It starts with the Arabic language name and goes on with
// the Arabic rows in the order the tables are defined here: endingEnd, RESET_PROGRESS, HINT and so
// on. It is complete only once this file's constants have been initialised, so a call from another
// file's static initialiser may see it part filled.
const std::vector<std::string>& LanguageManager::ArabicSourceTexts() { return arabic_sources(); }

// EndScript::start puts this on its endline label. The two Chinese keys each need a row, even with
// equal text, because make_table does not copy one to the other. Hindi's key is a LanguageManager
// constant and not written as a Language enumerator, but it must convert to Language to fit the
// pair.
const TranslationTable LanguageManager::endingEnd = make_table({
    {Language::english, "THE END"},
    {Language::polish, "KONIEC"},
    {Language::japanese, "終わり"},
    {Language::french, "LA FIN"},
    {Language::german, "DAS ENDE"},
    {Language::korean, "끝"},
    {Language::italian, "FINE"},
    {Language::russian, "конец"},
    {Language::arabic, "النهاية"},
    {Language::portuguese, "O FIM"},
    {Language::spanish, "EL FIN"},
    {Language::chinese_simplified, "结束"},
    {Language::chinese, "结束"},
    {LanguageManager::HINDI, "समाप्त"},
});

// Both Chinese rows hold the same simplified text, so a change to one has to be repeated in the
// other.
const TranslationTable LanguageManager::RESET_PROGRESS = make_table({
    {Language::english, "Reset progress"},
    {Language::polish, "Resetuj postęp"},
    {Language::japanese, "進行状況をリセットする"},
    {Language::french, "Réinitialiser le progrès"},
    {Language::german, "Fortschritt zurücksetzen"},
    {Language::korean, "진행 상황 재설정"},
    {Language::italian, "Resetta progresso"},
    {Language::russian, "Сбросить прогресс"},
    {Language::arabic, "إعادة ضبط التقدم"},
    {Language::portuguese, "Repor progresso"},
    {Language::spanish, "Restablecer progreso"},
    {Language::chinese_simplified, "重置进度"},
    {Language::chinese, "重置进度"},
    {LanguageManager::HINDI, "प्रगति रीसेट करें"},
});

// The options panel's hint button.
const TranslationTable LanguageManager::HINT = make_table({
    {Language::english, "Hint"},
    {Language::polish, "Podpowiedź"},
    {Language::japanese, "ヒント"},
    {Language::french, "Indice"},
    {Language::german, "Tipp"},
    {Language::korean, "힌트"},
    {Language::italian, "Suggerimento"},
    {Language::russian, "Подсказка"},
    {Language::arabic, "تلميح"},
    {Language::portuguese, "Dica"},
    {Language::spanish, "Pista"},
    {Language::chinese_simplified, "提示"},
    {Language::chinese, "提示"},
    {LanguageManager::HINDI, "संकेत"},
});

// The languages do not say quite the same: English names pixel art, while French, Italian, Spanish
// and others just say artist.
const TranslationTable LanguageManager::ZELMwork = make_table({
    {Language::english, "Pixel Artist"},
    {Language::polish, "Piksele kładł"},
    {Language::japanese, "アーティスト"},
    {Language::french, "Artiste"},
    {Language::german, "Künstler"},
    {Language::korean, "예술가"},
    {Language::italian, "Artista"},
    {Language::russian, "художник"},
    {Language::arabic, "فنان"},
    {Language::portuguese, "Artista"},
    {Language::spanish, "Artista"},
    {Language::chinese_simplified, "艺术家"},
    {Language::chinese, "艺术家"},
    {LanguageManager::HINDI, "कलाकार"},
});

// English and Polish name two roles, the other languages just that of programmer. Those other rows
// match OBRILTwork word for word, so a new wording for programmer belongs in both tables.
const TranslationTable LanguageManager::VARNOwork = make_table({
    {Language::english, "Programmer, Tool Specialist"},
    {Language::polish, "Kodził, Narzędzia robił"},
    {Language::japanese, "プログラマ"},
    {Language::french, "Programmeur"},
    {Language::german, "Programmierer"},
    {Language::korean, "프로그램 제작자"},
    {Language::italian, "Programmatore"},
    {Language::russian, "программист"},
    {Language::arabic, "مبرمج"},
    {Language::portuguese, "Programador"},
    {Language::spanish, "Programador"},
    {Language::chinese_simplified, "程序员"},
    {Language::chinese, "程序员"},
    {LanguageManager::HINDI, "प्रोग्रामर"},
});

// Differs from VARNOwork only in the English and Polish rows, which name a different second role.
const TranslationTable LanguageManager::OBRILTwork = make_table({
    {Language::english, "Programmer, Additional design"},
    {Language::polish, "Kodził, Pomagał z designem"},
    {Language::japanese, "プログラマ"},
    {Language::french, "Programmeur"},
    {Language::german, "Programmierer"},
    {Language::korean, "프로그램 제작자"},
    {Language::italian, "Programmatore"},
    {Language::russian, "программист"},
    {Language::arabic, "مبرمج"},
    {Language::portuguese, "Programador"},
    {Language::spanish, "Programador"},
    {Language::chinese_simplified, "程序员"},
    {Language::chinese, "程序员"},
    {LanguageManager::HINDI, "प्रोग्रामर"},
});

// English and Polish list three duties; the other rows use one word for boss or leader. A change
// to the English list therefore does not by itself call for new text in the other languages.
const TranslationTable LanguageManager::DUNSEwork = make_table({
    {Language::english, "Game Design, Art Direction, Sounds"},
    {Language::polish, "Kładł design, Nadzorował, Polerował"},
    {Language::japanese, "ボス"},
    {Language::french, "Chef"},
    {Language::german, "Leiter"},
    {Language::korean, "리더"},
    {Language::italian, "Capo"},
    {Language::russian, "лидер"},
    {Language::arabic, "زعيم"},
    {Language::portuguese, "Cabeça"},
    {Language::spanish, "Capitán"},
    {Language::chinese_simplified, "领导"},
    {Language::chinese, "领导"},
    {LanguageManager::HINDI, "नेता"},
});

// The spaces at the end belong to the text, as they part the word from what follows. With 3 set
// between prefix and suffix, Russian reads "ГОД 3-Й" and Chinese "第 3年". English and Polish end in
// two spaces, French and German in one.
const TranslationTable LanguageManager::YEAR_PREFIX = make_table({
    {Language::english, "YEAR  "},
    {Language::polish, "ROK  "},
    {Language::japanese, ""},
    {Language::french, "ANNÉE "},
    {Language::german, "JAHR "},
    {Language::korean, ""},
    {Language::italian, "ANNO "},
    {Language::russian, "ГОД "},
    {Language::arabic, ""},
    {Language::portuguese, "ANO "},
    {Language::spanish, "AÑO "},
    {Language::chinese_simplified, "第 "},
    {Language::chinese, "第 "},
    {LanguageManager::HINDI, "वर्ष "},
});

// Polish, French, German, Italian, Portuguese, Spanish and Hindi have no row here, so code that
// searches this table directly must cope with a missing key. The Arabic row's leading space is
// part of the text given to the shaper.
const TranslationTable LanguageManager::YEAR_SUFFIX = make_table({
    {Language::english, ""},
    {Language::japanese, "年目"},
    {Language::korean, "년차"},
    {Language::russian, "-Й"},
    {Language::arabic, " السنة"},
    {Language::chinese_simplified, "年"},
    {Language::chinese, "年"},
});

// EndScript::start shows this on its thank label. The Hindi text has three bytes written as
// escapes inside a word; the literal is closed right after them because a hex escape swallows any
// hex digits that follow, and the compiler joins the two neighbouring literals again.
const TranslationTable LanguageManager::END_SCREEN_1ST_LINE = make_table({
    {Language::english, "Thank you for your time !"},
    {Language::polish, "Dziękujemy za granie !"},
    {Language::japanese, "ご協力ありがとうございました！"},
    {Language::french, "Merci de nous avoir consacré votre temps !"},
    {Language::german, "Vielen Dank für Ihre Zeit !"},
    {Language::korean, "시간을 내 주셔서 감사합니다 !"},
    {Language::italian, "Grazie per il tempo dedicato !"},
    {Language::russian, "Спасибо за ваше время !"},
    {Language::arabic, "شكرا لك لتخصيص وقت لنا!"},
    {Language::portuguese, "Obrigado pela atenção !"},
    {Language::spanish, "¡ Gracias por tu tiempo !"},
    {Language::chinese_simplified, "感谢你抽出时间！"},
    {Language::chinese, "感谢你抽出时间！"},
    {LanguageManager::HINDI, "आपके समय के लिए धन्\xE2\x80\x8D" "यवाद !"},
});

// EndScript::start shows this on its review label. Apart from English and Polish the rows equal
// those of rateboxTitle, so a corrected translation has to be entered in both tables.
const TranslationTable LanguageManager::END_SCREEN_2ND_LINE = make_table({
    {Language::english, "Please leave a review!"},
    {Language::polish, "Prosimy o recenzję !"},
    {Language::japanese, "レビューをお聞かせください ！"},
    {Language::french, "N'hésitez pas à rédiger un avis !"},
    {Language::german, "Bitte geben Sie eine Bewertung ab !"},
    {Language::korean, "평가를 남겨 주세요 !"},
    {Language::italian, "Lascia una recensione !"},
    {Language::russian, "Оставьте отзыв !"},
    {Language::arabic, "رجاء، اكتب تعليقا!"},
    {Language::portuguese, "Por favor, deixe a sua avaliação !"},
    {Language::spanish, "¡ Por favor, deja un comentario !"},
    {Language::chinese_simplified, "请留下你的评论！"},
    {Language::chinese, "请留下你的评论！"},
    {LanguageManager::HINDI, "कृपया एक समीक्षा करें !"},
});

// Only the English row names the game; a change of title needs no edit in the other rows.
const TranslationTable LanguageManager::rateboxTitle = make_table({
    {Language::english, "Rate Quorlex?"},
    {Language::polish, "Proszę oceń naszą grę!"},
    {Language::japanese, "レビューをお聞かせください ！"},
    {Language::french, "N'hésitez pas à rédiger un avis !"},
    {Language::german, "Bitte geben Sie eine Bewertung ab !"},
    {Language::korean, "평가를 남겨 주세요 !"},
    {Language::italian, "Lascia una recensione !"},
    {Language::russian, "Оставьте отзыв !"},
    {Language::arabic, "رجاء، اكتب تعليقا!"},
    {Language::portuguese, "Por favor, deixe a sua avaliação !"},
    {Language::spanish, "¡ Por favor, deja un comentario !"},
    {Language::chinese_simplified, "请留下你的评论！"},
    {Language::chinese, "请留下你的评论！"},
    {LanguageManager::HINDI, "कृपया एक समीक्षा करें !"},
});

// English and Polish are several times longer than the other rows, so they are the ones to try
// when the space for this text changes. The two Chinese rows differ here: the second uses
// traditional characters.
const TranslationTable LanguageManager::rateboxMessage = make_table({
    {Language::english, "It means a lot to us and you will help other shoppers with your rating!"},
    {Language::polish, "Dużo to dla nas znaczy a pomożesz innym w decyzji zakupu!"},
    {Language::japanese, "きれいにしてください ！"},
    {Language::french, "Jolie s'il-vous-plaît!"},
    {Language::german, "Bitte schön!"},
    {Language::korean, "예쁜 부탁 !"},
    {Language::italian, "Abbastanza per favore !"},
    {Language::russian, "пожалуйста!"},
    {Language::arabic, "جميلة من فضلك!"},
    {Language::portuguese, "Por favor belo !"},
    {Language::spanish, "¡Bastante por favor!"},
    {Language::chinese_simplified, "相当请！"},
    {Language::chinese, "相當請！"},
    {LanguageManager::HINDI, "मान जाओ ना!"},
});

const TranslationTable LanguageManager::rateboxOkay = make_table({
    {Language::english, "OKAY"},
    {Language::polish, "DOBRA"},
    {Language::japanese, "はい"},
    {Language::french, "D'ACCORD"},
    {Language::german, "OKAY"},
    {Language::korean, "좋구나"},
    {Language::italian, "BENE"},
    {Language::russian, "ХОРОШО"},
    {Language::arabic, "حسنا"},
    {Language::portuguese, "OK"},
    {Language::spanish, "BUENO"},
    {Language::chinese_simplified, "好的"},
    {Language::chinese, "好的"},
    {LanguageManager::HINDI, "ठीक है"},
});

// The Chinese rows are the same word in simplified and in traditional characters, so one must not
// be pasted over the other.
const TranslationTable LanguageManager::rateboxLater = make_table({
    {Language::english, "LATER"},
    {Language::polish, "PÓŹNIEJ"},
    {Language::japanese, "後"},
    {Language::french, "PLUS TARD"},
    {Language::german, "SPÄTER"},
    {Language::korean, "나중"},
    {Language::italian, "DOPO"},
    {Language::russian, "ПОТОМ"},
    {Language::arabic, "في وقت لاحق"},
    {Language::portuguese, "MAIS TARDE"},
    {Language::spanish, "LUEGO"},
    {Language::chinese_simplified, "后来"},
    {Language::chinese, "後來"},
    {LanguageManager::HINDI, "बाद में"},
});

const TranslationTable LanguageManager::rateboxNo = make_table({
    {Language::english, "NO"},
    {Language::polish, "NIE"},
    {Language::japanese, "番号"},
    {Language::french, "NON"},
    {Language::german, "NEIN"},
    {Language::korean, "아니"},
    {Language::italian, "NO"},
    {Language::russian, "НЕТ"},
    {Language::arabic, "لا"},
    {Language::portuguese, "NÃO"},
    {Language::spanish, "NO"},
    {Language::chinese_simplified, "没有"},
    {Language::chinese, "沒有"},
    {LanguageManager::HINDI, "नहीं"},
});
// The text says both that reading failed and that the old progress was kept, so it is true only
// once the unreadable data has really been put aside.
const TranslationTable LanguageManager::PROGRESS_SET_ASIDE = make_table({
    {Language::english, "Saved progress could not be read. It was kept aside."},
    {Language::polish, "Nie można odczytać zapisanego postępu. Odłożono go na bok."},
    {Language::japanese, "保存された進行状況を読み込めませんでした。別に保管しました。"},
    {Language::french, "La progression enregistrée est illisible. Elle a été mise de côté."},
    {Language::german, "Der gespeicherte Fortschritt war nicht lesbar. Er wurde beiseitegelegt."},
    {Language::korean, "저장된 진행 상황을 읽을 수 없어 따로 보관했습니다."},
    {Language::italian, "Impossibile leggere i progressi salvati. Sono stati messi da parte."},
    {Language::russian, "Не удалось прочитать сохранённый прогресс. Он отложен."},
    {Language::arabic, "تعذرت قراءة التقدم المحفوظ. تم الاحتفاظ به جانبا."},
    {Language::portuguese, "Não foi possível ler o progresso guardado. Foi posto de parte."},
    {Language::spanish, "No se pudo leer el progreso guardado. Se ha apartado."},
    {Language::chinese_simplified, "无法读取已保存的进度，已另行保留。"},
    {Language::chinese, "无法读取已保存的进度，已另行保留。"},
    {LanguageManager::HINDI, "सहेजी गई प्रगति पढ़ी नहीं जा सकी। उसे अलग रखा गया है।"},
});

// Unlike PROGRESS_SET_ASIDE this promises nothing about data being kept, so it also fits when
// there is no earlier progress.
const TranslationTable LanguageManager::PROGRESS_NOT_SAVED = make_table({
    {Language::english, "Progress cannot be saved."},
    {Language::polish, "Nie można zapisać postępu."},
    {Language::japanese, "進行状況を保存できません。"},
    {Language::french, "Impossible d'enregistrer la progression."},
    {Language::german, "Der Fortschritt kann nicht gespeichert werden."},
    {Language::korean, "진행 상황을 저장할 수 없습니다."},
    {Language::italian, "Impossibile salvare i progressi."},
    {Language::russian, "Не удаётся сохранить прогресс."},
    {Language::arabic, "تعذر حفظ التقدم."},
    {Language::portuguese, "Não é possível guardar o progresso."},
    {Language::spanish, "No se puede guardar el progreso."},
    {Language::chinese_simplified, "无法保存进度。"},
    {Language::chinese, "无法保存进度。"},
    {LanguageManager::HINDI, "प्रगति सहेजी नहीं जा सकती।"},
});

// Lets a caller walk over tables without naming them. The pointers lead to the static tables
// themselves, so they stay valid while the program runs and must not be deleted.
const std::vector<const TranslationTable*>& LanguageManager::AllTables() {
    // Built once, on the first call. Only addresses are taken, so this does not need the tables to
    // be filled yet, but reading through the pointers does.
    static const std::vector<const TranslationTable*> all = {
        &endingEnd,    &RESET_PROGRESS,      &ZELMwork,           &VARNOwork,    &OBRILTwork,
        &DUNSEwork,    &YEAR_PREFIX,         &YEAR_SUFFIX,        &END_SCREEN_1ST_LINE, &END_SCREEN_2ND_LINE,
        &rateboxTitle, &rateboxMessage,      &rateboxOkay,        &rateboxLater, &rateboxNo,
        &PROGRESS_SET_ASIDE, &PROGRESS_NOT_SAVED};
    return all;
}

}  // namespace qx
