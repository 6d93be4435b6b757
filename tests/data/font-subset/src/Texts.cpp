// A source whose literals hold a character the fonts lack; the comment's 三 is not drawn.
const char* kShown = "K \u4E8C";
/* nor is this one: 四 */
const char kQuote = '"';
const char* kAfter = "ok";
