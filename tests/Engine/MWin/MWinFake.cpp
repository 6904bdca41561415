// MWinFake.cpp - the recording back end and the shared fixture.
#include "tests/Engine/MWin/MWinFake.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

// Records the file name and marks the texture unloaded before any check, so a failed load leaves
// loaded false. It fails without a device, a name or an existing file. A negative datKind skips
// the extension test. Otherwise the last three characters, lowercased, must be bmp, tga, jpg or
// png, or dat when datKind is above zero: "A.TGA" loads, and "a.dat" with datKind 0 does not.
bool FakeBackEnd::TextureLoad(MWinEngTexture* texture, const char* fileName, int, int,
                              int datKind) {
  auto* t = static_cast<FakeTexture*>(texture);
  t->file = fileName ? fileName : "";
  t->loaded = false;
  if (!device || !fileName || !std::filesystem::exists(fileName)) return false;
  // A name of three characters or fewer gives an empty extension, which matches no known type.
  std::string ext = t->file.size() > 3 ? t->file.substr(t->file.size() - 3) : "";
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool known = ext == "bmp" || ext == "tga" || ext == "jpg" || ext == "png" ||
                     (ext == "dat" && datKind > 0);
  if (datKind >= 0 && !known) return false;
  t->loaded = true;
  return true;
}

// Fills in only the position and texture coordinates; the callers add the texture and the colour.
FakeBackEnd::Quad FakeBackEnd::PlacedQuad(float x, float y, float w, float h,
                                          const float uv[4]) {
  Quad q{};
  q.x = x;
  q.y = y;
  q.w = w;
  q.h = h;
  std::memcpy(q.uv, uv, sizeof(q.uv));
  return q;
}

void FakeBackEnd::TextureDraw(MWinEngTexture* texture, float x, float y, float w, float h,
                              const float uv[4], const float colours[4][4]) {
  Quad q = PlacedQuad(x, y, w, h, uv);
  q.texture = texture;
  // colours holds one RGBA per corner and is copied whole.
  std::memcpy(q.colour, colours, sizeof(q.colour));
  quads.push_back(q);
}

void FakeBackEnd::EngTextureDraw(EngTexture* texture, float x, float y, float w, float h,
                                 const float uv[4], const float colour[4]) {
  Quad q = PlacedQuad(x, y, w, h, uv);
  q.engTexture = texture;
  // The single colour is copied to each of the four corners, which gives the same Quad layout as
  // TextureDraw.
  for (int i = 0; i < 4; ++i) std::memcpy(q.colour[i], colour, sizeof(q.colour[i]));
  quads.push_back(q);
}

void FakeBackEnd::TriListSet(MWinEngTriList* list, int triangle, const float xy[6],
                             const float colour[4]) {
  auto* l = static_cast<FakeTriList*>(list);
  // An index outside the list fails the running test and writes nothing.
  if (triangle < 0 || triangle >= l->triangles) {
    ADD_FAILURE() << "triangle " << triangle << " outside a list of " << l->triangles;
    return;
  }
  // Each triangle stores three x, y pairs and one RGBA colour.
  std::copy(xy, xy + 6, l->xy[triangle].begin());
  std::copy(colour, colour + 4, l->colour[triangle].begin());
}

float FakeBackEnd::FontStringWidth(EngFont* font, const char* text) {
  if (!text) return 0;
  // Every character has the same width: advance scaled by the font's current rx. With advance 10
  // and rx 1, "abc" is 30 wide.
  return static_cast<float>(std::strlen(text)) * F(font)->advance * F(font)->rx;
}

void FakeBackEnd::FontDrawAligned(EngFont* font, float x, float y, int hAlign, int vAlign,
                                  const char* text, bool) {
  FakeFont* f = F(font);
  Text t{};
  t.font = f;
  t.x = x;
  t.y = y;
  t.hAlign = hAlign;
  t.vAlign = vAlign;
  t.text = text ? text : "";
  t.rx = f->rx;
  t.ry = f->ry;
  // The record takes rx, ry and colour from the font at the time of the call. Later changes to the
  // font, such as restoring a squeezed rx, leave the record as it was drawn.
  std::memcpy(t.colour, f->colour, sizeof(t.colour));
  texts.push_back(t);
  const float width = FontStringWidth(font, text);
  float left = x;
  // hAlign 1 centres the text on x and hAlign 2 ends it at x. With x 200 and width 30, left is 185
  // or 170.
  if (hAlign == 1) left -= width / 2;
  else if (hAlign == 2) left -= width;
  // When trackIndex is set, trackedX is the left edge of character trackIndex, clamped to the
  // text's length. Left 100, advance 10, rx 1 and trackIndex 2 give 120.
  if (trackIndex >= 0) {
    const int n = std::min<int>(trackIndex, static_cast<int>(t.text.size()));
    trackedX = left + n * f->advance * f->rx;
  }
}

// Greedy wrap at blanks; a word longer than the box is cut.
bool FakeBackEnd::FontDrawMultiline(EngFont* font, float x, float y, float w, float h, int hAlign,
                                    int vAlign, const char* text, bool draw, int firstLine,
                                    MWinEngMultilineResult* result) {
  *result = {};
  FakeFont* f = F(font);
  // The width of one character and the height of one line, both scaled by the font.
  const float adv = f->advance * f->rx, lineH = f->height * f->ry;
  // A null text places nothing and still succeeds, with the zeroed result.
  if (!text) return true;
  std::vector<std::string> lines;
  std::string para = text;
  std::string line;
  auto flush = [&]() {
    lines.push_back(line);
    line.clear();
  };
  size_t i = 0;
  // The loop runs up to i == size, so the end of the text flushes the last line just as a newline
  // would. The ++i there goes past size and ends the loop.
  while (i <= para.size()) {
    if (i == para.size() || para[i] == '\n') {
      flush();
      ++i;
      if (i > para.size()) break;
      continue;
    }
    size_t j = i;
    while (j < para.size() && para[j] != ' ' && para[j] != '\n') ++j;
    std::string word = para.substr(i, j - i);
    std::string candidate = line.empty() ? word : line + " " + word;
    // A word that fits is added to the line. A word on an empty line is taken even if it is too
    // wide, and is then cut.
    if (candidate.size() * adv <= w || line.empty()) {
      if (candidate.size() * adv > w && line.empty()) {
        // Cut a long word at the box edge.
        const size_t fit = std::max<size_t>(1, static_cast<size_t>(w / adv));
        while (word.size() > fit) {
          line = word.substr(0, fit);
          flush();
          word = word.substr(fit);
        }
        line = word;
      } else {
        line = candidate;
      }
    } else {
      // The word does not fit beside the line, so the line is finished and the word starts the
      // next one.
      flush();
      line = word;
    }
    // Runs of blanks are skipped, so words are joined by one blank whatever the spacing.
    i = j;
    while (i < para.size() && para[i] == ' ') ++i;
  }
  // Drops an empty last line left by blanks after a final newline: "a\n " gives one line, while
  // "a\n" keeps its empty second line.
  if (!lines.empty() && lines.back().empty() && para.size() && para.back() != '\n' && lines.size() > 1)
    lines.pop_back();
  float cy = y;
  bool finished = true;
  // Lines from firstLine (a negative value counts as 0) are placed down the box until one would
  // reach past its bottom, with a little slack for float rounding. finished is false when lines
  // were left over.
  for (size_t k = static_cast<size_t>(std::max(firstLine, 0)); k < lines.size(); ++k) {
    if (cy + lineH > y + h + 0.001f) {
      finished = false;
      break;
    }
    // Empty lines take up their height but draw nothing; with draw false the lines are only
    // measured.
    if (draw && !lines[k].empty()) FontDrawAligned(font, x, cy, hAlign, vAlign, lines[k].c_str(), false);
    result->widest = std::max(result->widest, lines[k].size() * adv);
    ++result->lines;
    cy += lineH;
  }
  // usedHeight is the number of placed lines times lineH.
  result->usedHeight = cy - y;
  result->finished = finished;
  return true;
}

// Returns the token's position in language's iteration order and its number of sub-texts. A null
// or unknown token gives -1 and zero sub-texts.
int FakeBackEnd::LanguageTokenNum(const char* token, int* subTexts) {
  auto it = token ? language.find(token) : language.end();
  if (it == language.end()) {
    if (subTexts) *subTexts = 0;
    return -1;
  }
  if (subTexts) *subTexts = static_cast<int>(it->second.size());
  return static_cast<int>(std::distance(language.begin(), it));
}

const char* FakeBackEnd::LanguageString(const char* token, int subText) {
  auto it = token ? language.find(token) : language.end();
  // An unknown token or a sub-text index outside its list gives an empty string, never null.
  if (it == language.end() || subText < 0 || subText >= static_cast<int>(it->second.size()))
    return "";
  return it->second[subText].c_str();
}

std::vector<std::string> FakeBackEnd::DrawnTexts() const {
  std::vector<std::string> out;
  for (const Text& t : texts) out.push_back(t.text);
  return out;
}

// Matches whole recorded texts only, not parts of them.
bool FakeBackEnd::Drew(const std::string& text) const {
  for (const Text& t : texts)
    if (t.text == text) return true;
  return false;
}

// The fake back end is installed before MWin is built and started. The fake font must come back as
// number -1, the number the tests pass to DrawText.
void MWinTest::SetUp() {
  TempDirTest::SetUp();
  MWinEngSetBackEnd(&eng);
  mw = std::make_unique<MWin>();
  ASSERT_EQ(mw->GetFonts()->AddFontPointer(nullptr, FakeBackEnd::AsEng(&font)), -1);
  mw->Startup();
}

void MWinTest::TearDown() {
  // Cleanup runs while the fake back end is still installed; the back end is removed last so that
  // no later code reaches this fixture's eng.
  if (mw) mw->Cleanup();
  mw.reset();
  MWinEngSetBackEnd(nullptr);
  TempDirTest::TearDown();
}

MWinWindow* MWinTest::AddScreen(const char* collection, float x, float y, float w, float h) {
  MWinCollection* c = mw->GetDesktop()->AddCollection(collection);
  // Returns null when the collection cannot be added; the window is always named "Win".
  if (!c) return nullptr;
  const MWinWindowSetup s = TestWindowSetup(x, y, w, h);
  return c->AddWindow("Win", &s);
}

void MWinTest::InstallTestLook() {
  // The file only has to exist and have a known extension, which is all the fake's TextureLoad
  // checks.
  WriteFile("look.tga", "x");
  MWinTextures* t = mw->GetTextures();
  ASSERT_TRUE(t->AddTexture("LookTex", "look.tga", 1, 2));
  ASSERT_NE(t->AddTextureButton("Look", "LookTex", 0, 0, 1, 1, "LookTex", 0, 0, 0.5f, 0.5f,
                                "LookTex", 0.5f, 0.5f, 1, 1, "", 0, 0, 0, 0),
            nullptr);
  // Every standard texture button slot gets the same "Look" button before the graphics objects are
  // made.
  for (int slot = 0; slot < kMWinNumStandardTexButs; ++slot)
    ASSERT_TRUE(t->SetStandardTextureToTexBut(slot, "Look"));
  ASSERT_TRUE(mw->CreateGraphicsObjects());
}
