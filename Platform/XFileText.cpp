// XFileText.cpp - the text ".x" reader (see XFileText.h).
//
// Two passes: the bytes become a token list (numbers, names, strings,
// braces; commas, semicolons and comments dropped), then a recursive reader
// walks the objects. Every count is checked against the tokens that remain
// before anything is allocated for it, so a hostile count fails at once
// instead of asking for gigabytes.
#include "Platform/XFileText.h"

#include <charconv>
#include <initializer_list>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

// ---- Tokens -------------------------------------------------------------------------------

enum class Kind { kName, kInteger, kFloat, kString, kOpen, kClose, kGuid, kOther };

// Every text view points into the bytes given to XFileReadText, so the tokens are only used while
// that call runs. Numbers keep their spelling in text and their parsed value in value.
struct Token {
  Kind kind;
  std::string_view text;  // for strings: without the quotes
  double value = 0.0;     // numbers
};

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// A name may go on with digits, '-' and '.', but it can't start with a digit. So "a-b.c" is one
// name, while "1abc" becomes the integer 1 followed by the name "abc".
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Signs and exponents are taken anywhere in the run, so the scan is greedy. "1-2" becomes one
// span, and from_chars then stops after the "1", so Tokenise reports "bad number '1-2'".
bool IsNumberChar(char c) { return IsDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'; }

// A digit, or a sign or a point that a digit follows ("-1", "+.5", ".5"; not
// the "..." of a template).
bool StartsNumber(std::string_view text, std::size_t i) {
  // Bounds-checked, so a '.', '-' or '+' at the very end of the text is never read past.
  auto digitAt = [&](std::size_t k) { return k < text.size() && IsDigit(text[k]); };
  const char c = text[i];
  if (IsDigit(c)) return true;
  if (c == '.') return digitAt(i + 1);
  // A sign followed by a point needs a digit after the point. "+.5" starts a number, but "-." does
  // not, and its '-' falls through to a one-byte kOther token.
  if (c == '-' || c == '+') return digitAt(i + 1) || (i + 1 < text.size() && text[i + 1] == '.' && digitAt(i + 2));
  return false;
}

// Splits the text after the header into tokens; false with a reason.
bool Tokenise(std::string_view text, std::vector<Token>* tokens, std::string* error) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Each branch moves i forward by at least one byte, so the loop always ends.
  while (i < n) {
    const char c = text[i];
    // Commas and semicolons count as blanks. "1;2;3;," gives three integers, and the reader counts
    // values, not separators.
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';') {
      ++i;
    } else if (c == '#' || (c == '/' && i + 1 < n && text[i + 1] == '/')) {
      while (i < n && text[i] != '\n') ++i;
    } else if (c == '{' || c == '}') {
      tokens->push_back({c == '{' ? Kind::kOpen : Kind::kClose, text.substr(i, 1)});
      ++i;
    } else if (c == '"') {
      // Strings have no escapes: the next quote ends the string, even across lines.
      const std::size_t end = text.find('"', i + 1);
      if (end == std::string_view::npos) {
        *error = "unterminated string";
        return false;
      }
      // For the text "ab" in quotes at i = 0, end is 3 and substr(1, 2) gives ab.
      tokens->push_back({Kind::kString, text.substr(i + 1, end - i - 1)});
      i = end + 1;
    } else if (c == '<') {
      const std::size_t end = text.find('>', i + 1);
      if (end == std::string_view::npos) {
        *error = "unterminated GUID";
        return false;
      }
      // The GUID keeps its angle brackets and its content is not checked; the reader only steps
      // over it.
      tokens->push_back({Kind::kGuid, text.substr(i, end - i + 1)});
      i = end + 1;
    } else if (StartsNumber(text, i)) {
      // Starts one past i because StartsNumber has already accepted the first character.
      std::size_t end = i + 1;
      while (end < n && IsNumberChar(text[end])) ++end;
      std::string_view span = text.substr(i, end - i);
      // "3" is an integer, while "3.0" and "1e2" are floats. Whole accepts only kInteger, so "3.0"
      // given as a count fails.
      const bool integer = span.find_first_of(".eE") == std::string_view::npos;
      // from_chars takes no leading '+', so it is cut off before parsing; the token's text still
      // shows it.
      std::string_view digits = span[0] == '+' ? span.substr(1) : span;
      Token token{integer ? Kind::kInteger : Kind::kFloat, span};
      // Integers are parsed as doubles too, so value serves both kinds.
      const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), token.value);
      if (ec != std::errc() || ptr != digits.data() + digits.size() || !std::isfinite(token.value)) {
        *error = "bad number '" + std::string(span.substr(0, 32)) + "'";
        return false;
      }
      tokens->push_back(token);
      i = end;
    } else if (IsNameStart(c)) {
      std::size_t end = i + 1;
      while (end < n && IsNameChar(text[end])) ++end;
      tokens->push_back({Kind::kName, text.substr(i, end - i)});
      i = end;
    } else {
      // Any other byte becomes a one-byte kOther token. It passes only inside a body skipped
      // whole; wherever an object is expected it fails.
      tokens->push_back({Kind::kOther, text.substr(i, 1)});
      ++i;
    }
  }
  return true;
}

// ---- Matrices --------------------------------------------------------------------------------

// Row-vector 4 x 4 matrix, translation in the fourth row.
struct Matrix {
  // Filled row by row, 16 numbers in file order, by the frame reader.
  float m[4][4];
};

// Positions are read as row vectors [x y z 1] times the matrix, so the fourth row adds the
// translation. With the identity and row 3 set to (5, 0, 0, 1), the point (1, 2, 3) becomes (6, 2,
// 3).
void TransformMesh(const Matrix& matrix, XFileMesh* mesh) {
  const auto& m = matrix.m;
  for (D3DVECTOR& p : mesh->positions) {
    // A copy, because p.x is overwritten before p.y and p.z still need the old x.
    const D3DVECTOR q = p;
    p.x = q.x * m[0][0] + q.y * m[1][0] + q.z * m[2][0] + m[3][0];
    p.y = q.x * m[0][1] + q.y * m[1][1] + q.z * m[2][1] + m[3][1];
    p.z = q.x * m[0][2] + q.y * m[1][2] + q.z * m[2][2] + m[3][2];
  }
  // Normals go through the inverse transpose of the 3 x 3 part: its
  // cofactors, with the determinant's sign, then normalised.
  const double c[3][3] = {
      {m[1][1] * m[2][2] - m[1][2] * m[2][1], m[1][2] * m[2][0] - m[1][0] * m[2][2], m[1][0] * m[2][1] - m[1][1] * m[2][0]},
      {m[0][2] * m[2][1] - m[0][1] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1]},
      {m[0][1] * m[1][2] - m[0][2] * m[1][1], m[0][2] * m[1][0] - m[0][0] * m[1][2], m[0][0] * m[1][1] - m[0][1] * m[1][0]},
  };
  // Expanded along the first row, using that row's cofactors.
  const double determinant = m[0][0] * c[0][0] + m[0][1] * c[0][1] + m[0][2] * c[0][2];
  // The cofactor matrix is det times the inverse transpose, so only det's sign matters once the
  // result is normalised. For the mirror diag(-1, 1, 1), c is diag(1, -1, -1) and det is -1. The
  // normal (1, 0, 0) then goes to (-1, 0, 0); without the sign it would stay (1, 0, 0). A zero det
  // keeps sign 1.
  const double sign = determinant < 0 ? -1.0 : 1.0;
  for (D3DVECTOR& v : mesh->normals) {
    // Row vector times the inverse (whose rows are the cofactor columns / det).
    const double x = sign * (v.x * c[0][0] + v.y * c[1][0] + v.z * c[2][0]);
    const double y = sign * (v.x * c[0][1] + v.y * c[1][1] + v.z * c[2][1]);
    const double z = sign * (v.x * c[0][2] + v.y * c[1][2] + v.z * c[2][2]);
    const double length = std::sqrt(x * x + y * y + z * z);
    // A result of length zero, for example from a flat matrix, leaves the old normal as it was
    // rather than dividing by zero.
    if (length > 0) v = {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
  }
}

// ---- Reader ------------------------------------------------------------------------------------

constexpr int kMaxFrameDepth = 64;

// A cursor pos_ walks the tokens while the mesh is written in place. After the first failure ok_
// is false, and every reading step returns without consuming anything, so the recursion unwinds.
// Named top-level materials are kept in named_ so that material lists can refer to them.
class Reader {
 public:
  // Keeps a reference to the tokens, which must outlive the reader.
  Reader(const std::vector<Token>& tokens, XFileMesh* mesh) : t_(tokens), mesh_(mesh) {}

  XFileResult Run(std::string* error) {
    while (ok_ && pos_ < t_.size()) TopLevelObject();
    if (!ok_) {
      *error = error_;
      return XFileResult::kBadData;
    }
    // A file holding only templates or materials reads cleanly and still gives kNoMesh.
    if (!haveMesh_) {
      *error = "no mesh in the file";
      return XFileResult::kNoMesh;
    }
    return XFileResult::kOk;
  }

 private:
  // Only the first reason is kept. The failures that follow while the calls unwind don't overwrite
  // it.
  bool Fail(std::string reason) {
    if (ok_) error_ = std::move(reason);
    ok_ = false;
    return false;
  }
  // pos_ never passes the end, because every step that advances checks first that a token is
  // there, so this can't wrap.
  std::size_t Left() const { return t_.size() - pos_; }
  bool AtEnd() const { return pos_ >= t_.size(); }
  const Token& Peek() const { return t_[pos_]; }
  bool PeekIs(Kind kind) const { return !AtEnd() && Peek().kind == kind; }

  bool Expect(Kind kind, const char* what) {
    if (!ok_) return false;
    if (!PeekIs(kind)) return Fail(std::string("expected ") + what);
    ++pos_;
    return true;
  }

  bool Float(float* out) {
    if (!ok_) return false;
    if (!PeekIs(Kind::kFloat) && !PeekIs(Kind::kInteger)) return Fail("expected a number");
    const double v = t_[pos_++].value;
    // A double can be finite and still overflow a float: 1e300 becomes infinity as a float and is
    // refused.
    if (!std::isfinite(static_cast<float>(v))) return Fail("number out of range");
    *out = static_cast<float>(v);
    return true;
  }

  // Stops at the first failure, and the outputs not reached keep their old values.
  bool Floats(std::initializer_list<float*> outs) {
    for (float* out : outs)
      if (!Float(out)) return false;
    return true;
  }

  // A count or an index: a whole number from 0 up to limit.
  bool Whole(std::uint32_t* out, std::uint64_t limit, const char* what) {
    if (!ok_) return false;
    // "-1" tokenises as kInteger with a negative value, so it is refused here.
    if (!PeekIs(Kind::kInteger) || t_[pos_].value < 0) return Fail(std::string("expected ") + what);
    const double v = t_[pos_++].value;
    // The limit is inclusive. An integer token has no point or exponent, so v is already whole.
    if (v > static_cast<double>(limit)) return Fail(std::string(what) + " out of range");
    *out = static_cast<std::uint32_t>(v);
    return true;
  }

  // A count of items of tokensEach tokens, all of which must still follow.
  bool Count(std::uint32_t* out, std::size_t tokensEach, const char* what) {
    // The product is taken in 64 bits, so 0xFFFFFFFF times 4 can't wrap. A position count of
    // 1000000 with 10 tokens left needs 3000000 and fails before anything is resized.
    if (!Whole(out, 0xFFFFFFFFu, what)) return false;
    if (static_cast<std::uint64_t>(*out) * tokensEach > Left()) return Fail(std::string(what) + " larger than the file");
    return true;
  }

  // Skips an object's optional name and GUID, then expects its '{'.
  bool OpenObject() {
    // "Mesh {", "Mesh box {" and "Mesh box <guid> {" are all accepted.
    if (PeekIs(Kind::kName)) ++pos_;
    if (PeekIs(Kind::kGuid)) ++pos_;
    return Expect(Kind::kOpen, "'{'");
  }

  // After an object's '{': skips to its matching '}'.
  bool SkipBody() {
    // Braces inside strings belong to the string tokens, so they never change the depth.
    int depth = 1;
    while (!AtEnd()) {
      const Kind kind = t_[pos_++].kind;
      if (kind == Kind::kOpen) ++depth;
      if (kind == Kind::kClose && --depth == 0) return true;
    }
    return Fail("missing '}'");
  }

  // At a name: the object it starts, skipped whole.
  bool SkipObject() {
    // Steps over the type name; OpenObject then handles the instance name and the GUID.
    ++pos_;
    return OpenObject() && SkipBody();
  }

  // "{ Name }": a reference, returned (empty when unnamed).
  std::string_view Reference() {
    // The callers have already seen the '{'.
    ++pos_;  // '{'
    std::string_view name;
    if (PeekIs(Kind::kName)) name = t_[pos_++].text;
    if (PeekIs(Kind::kGuid)) ++pos_;
    // The result is not needed, since a failure is recorded in ok_; an unnamed reference still
    // returns an empty view.
    Expect(Kind::kClose, "'}' after a reference");
    return name;
  }

  // An empty view means the next token is not a name; the callers treat that as a malformed
  // object.
  std::string_view PeekName() const { return PeekIs(Kind::kName) ? Peek().text : std::string_view(); }

  void TopLevelObject() {
    if (PeekIs(Kind::kOpen)) {
      // References at the top level are consumed and ignored.
      Reference();
      return;
    }
    const std::string_view type = PeekName();
    if (type.empty()) {
      Fail("expected an object");
    } else if (type == "template") {
      ++pos_;
      // The && chain stops at the first failed step; a template's body is never read.
      Expect(Kind::kName, "a template name") && Expect(Kind::kOpen, "'{'") && SkipBody();
    } else if (type == "Material") {
      XFileMaterial material;
      // Only named materials are kept for later references; an unnamed top-level material is read
      // and dropped.
      if (MaterialObject(&material) && !material.name.empty()) named_.push_back(std::move(material));
    } else if (type == "Frame") {
      FrameObject(0);
    } else if (type == "Mesh") {
      MeshObject();
    } else {
      SkipObject();
    }
  }

  // At "Frame": reads it and its children; the mesh, when it lies inside,
  // is turned by this frame's matrix once the frame is read.
  void FrameObject(int depth) {
    // Caps the recursion at kMaxFrameDepth levels.
    if (depth >= kMaxFrameDepth) {
      Fail("frames nested too deep");
      return;
    }
    ++pos_;
    if (!OpenObject()) return;
    // The matrix applies only to a mesh read inside this frame. A mesh in a child frame gets the
    // child's matrix first and this one after, as each frame closes, so the matrices compose from
    // the inside out.
    const bool meshBefore = haveMesh_;
    // Zeroed, so a matrix with too few numbers fails in Float and never holds garbage.
    Matrix local{};
    bool hasMatrix = false;
    while (ok_ && !PeekIs(Kind::kClose)) {
      if (AtEnd()) {
        Fail("missing '}'");
        return;
      }
      if (PeekIs(Kind::kOpen)) {
        Reference();
        continue;
      }
      const std::string_view type = PeekName();
      if (type == "FrameTransformMatrix") {
        ++pos_;
        if (!OpenObject()) return;
        for (auto& row : local.m)
          for (float& v : row) Float(&v);
        Expect(Kind::kClose, "'}' after the matrix");
        // A second FrameTransformMatrix overwrites the first one.
        hasMatrix = true;
      } else if (type == "Frame") {
        FrameObject(depth + 1);
      } else if (type == "Mesh") {
        MeshObject();
      } else if (type.empty()) {
        Fail("expected an object in a frame");
      } else {
        SkipObject();
      }
    }
    if (!Expect(Kind::kClose, "'}'")) return;
    if (hasMatrix && haveMesh_ && !meshBefore) {
      TransformMesh(local, mesh_);
      // Large matrix entries can push finite inputs to infinity, so the output is checked again.
      if (!AllFinite(mesh_->positions) || !AllFinite(mesh_->normals)) Fail("numbers out of range after a frame matrix");
    }
  }

  static bool AllFinite(const std::vector<D3DVECTOR>& vectors) {
    for (const D3DVECTOR& v : vectors)
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
    return true;
  }

  // At "Material": its colours and its texture file.
  bool MaterialObject(XFileMaterial* material) {
    ++pos_;
    // The name is taken here because OpenObject steps over it without keeping it.
    if (PeekIs(Kind::kName)) material->name = std::string(Peek().text);
    if (!OpenObject()) return false;
    D3DCOLORVALUE& f = material->faceColour;
    D3DCOLORVALUE& s = material->specular;
    D3DCOLORVALUE& e = material->emissive;
    // Eleven numbers in a fixed order: face RGBA, power, specular RGB, emissive RGB.
    Floats({&f.r, &f.g, &f.b, &f.a, &material->power, &s.r, &s.g, &s.b, &e.r, &e.g, &e.b});
    while (ok_ && !PeekIs(Kind::kClose)) {
      if (AtEnd()) return Fail("missing '}'");
      const std::string_view type = PeekName();
      // Both spellings are accepted.
      if (type == "TextureFilename" || type == "TextureFileName") {
        ++pos_;
        if (!OpenObject()) return false;
        if (!PeekIs(Kind::kString)) return Fail("expected a texture file name");
        // Kept as written, without its quotes.
        material->textureFile = std::string(t_[pos_++].text);
        Expect(Kind::kClose, "'}' after the texture file name");
      } else if (type.empty()) {
        return Fail("expected an object in a material");
      } else {
        SkipObject();
      }
    }
    return Expect(Kind::kClose, "'}'");
  }

  // At "Mesh": positions, polygons and the children we use.
  void MeshObject() {
    // A second mesh anywhere fails the whole read, even one nested inside the first.
    if (haveMesh_) {
      Fail("more than one mesh (only single-mesh files are read)");
      return;
    }
    // Set before the body is read, so a Mesh nested in this one already meets the refusal above.
    haveMesh_ = true;
    ++pos_;
    if (!OpenObject()) return;
    std::uint32_t positions = 0;
    if (!Count(&positions, 3, "position count")) return;
    if (positions > kXFileMaxPositions) {
      Fail("more than 65535 positions");
      return;
    }
    // Safe to size: Count has shown that three tokens per position remain.
    mesh_->positions.resize(positions);
    for (D3DVECTOR& p : mesh_->positions) Floats({&p.x, &p.y, &p.z});
    std::uint32_t polygons = 0;
    // Four tokens each: a size plus at least three indices, the least a polygon can have.
    if (!Count(&polygons, 4, "polygon count")) return;
    mesh_->polygonStarts.reserve(polygons);
    mesh_->polygonSizes.reserve(polygons);
    for (std::uint32_t p = 0; ok_ && p < polygons; ++p) {
      std::uint32_t size = 0;
      if (!Count(&size, 1, "polygon size")) return;
      if (size < 3) {
        Fail("a polygon with fewer than 3 corners");
        return;
      }
      // The offset of polygon p in corners. Sizes 3 and 4 give starts 0 and 3, and corners ends
      // with 7 entries.
      mesh_->polygonStarts.push_back(static_cast<std::uint32_t>(mesh_->corners.size()));
      mesh_->polygonSizes.push_back(size);
      for (std::uint32_t k = 0; ok_ && k < size; ++k) {
        std::uint32_t index = 0;
        // With no positions, positions - 1 would wrap to 0xFFFFFFFF and let any index through.
        if (positions == 0) {
          Fail("position index out of range (the mesh has no positions)");
          return;
        }
        if (!Whole(&index, positions - 1, "position index")) return;
        mesh_->corners.push_back(index);
      }
    }
    while (ok_ && !PeekIs(Kind::kClose)) {
      if (AtEnd()) {
        Fail("missing '}'");
        return;
      }
      if (PeekIs(Kind::kOpen)) {
        Reference();
        continue;
      }
      const std::string_view type = PeekName();
      if (type == "MeshNormals") {
        NormalsObject();
      } else if (type == "MeshTextureCoords") {
        TextureCoordsObject();
      } else if (type == "MeshMaterialList") {
        MaterialListObject();
      } else if (type == "Mesh") {
        MeshObject();  // refused: a second mesh
      } else if (type.empty()) {
        Fail("expected an object in the mesh");
      } else {
        SkipObject();
      }
    }
    Expect(Kind::kClose, "'}'");
  }

  void NormalsObject() {
    ++pos_;
    if (!OpenObject()) return;
    std::uint32_t count = 0;
    if (!Count(&count, 3, "normal count")) return;
    // Normals have their own count. Each corner picks its normal through normalCorners, not
    // through the position index.
    mesh_->normals.assign(count, D3DVECTOR{});
    for (D3DVECTOR& n : mesh_->normals) Floats({&n.x, &n.y, &n.z});
    std::uint32_t polygons = 0;
    if (!Count(&polygons, 4, "normal polygon count")) return;
    // Checked against the polygons already read, since MeshNormals sits after them in the Mesh
    // body.
    if (polygons != mesh_->polygonSizes.size()) {
      Fail("normal polygons do not match the polygons");
      return;
    }
    // Parallel to corners: polygon p's normal indices start at polygonStarts[p], just as its
    // position indices do.
    mesh_->normalCorners.assign(mesh_->corners.size(), 0);
    for (std::uint32_t p = 0; ok_ && p < polygons; ++p) {
      std::uint32_t size = 0;
      if (!Count(&size, 1, "normal polygon size")) return;
      if (size != mesh_->polygonSizes[p]) {
        Fail("normal polygon size does not match its polygon");
        return;
      }
      for (std::uint32_t k = 0; ok_ && k < size; ++k) {
        // The same wrap guard as for positions: with count 0, count - 1 would allow any index.
        if (count == 0) {
          Fail("normal index out of range");
          return;
        }
        // Written straight into its slot; on failure the slot stays 0 and ok_ turns false.
        Whole(&mesh_->normalCorners[mesh_->polygonStarts[p] + k], count - 1, "normal index");
      }
    }
    Expect(Kind::kClose, "'}'");
  }

  void TextureCoordsObject() {
    ++pos_;
    if (!OpenObject()) return;
    std::uint32_t count = 0;
    if (!Count(&count, 2, "texture coordinate count")) return;
    // Exactly one (u, v) pair per position.
    if (count != mesh_->positions.size()) {
      Fail("texture coordinates do not match the positions");
      return;
    }
    // Stored interleaved as u0 v0 u1 v1 and so on.
    mesh_->texCoords.assign(static_cast<std::size_t>(count) * 2, 0.0f);
    for (float& v : mesh_->texCoords) Float(&v);
    Expect(Kind::kClose, "'}'");
  }

  void MaterialListObject() {
    ++pos_;
    if (!OpenObject()) return;
    std::uint32_t materials = 0, indices = 0;
    if (!Count(&materials, 1, "material count") || !Count(&indices, 1, "material index count")) return;
    const std::size_t polygons = mesh_->polygonSizes.size();
    // Fewer indices than polygons are filled in below; more are refused.
    if (indices > polygons) {
      Fail("more material indices than polygons");
      return;
    }
    // Every polygon starts at material 0, which is what they all keep when indices is 0.
    mesh_->polygonMaterials.assign(polygons, 0);
    for (std::uint32_t i = 0; ok_ && i < indices; ++i) {
      if (materials == 0) {
        Fail("material index without materials");
        return;
      }
      Whole(&mesh_->polygonMaterials[i], materials - 1, "material index");
    }
    // A short list: the remaining polygons take the last material given.
    for (std::size_t i = indices; indices > 0 && i < polygons; ++i) mesh_->polygonMaterials[i] = mesh_->polygonMaterials[indices - 1];
    // Rebuilt from what follows; a second MeshMaterialList replaces the first one's materials.
    mesh_->materials.clear();
    while (ok_ && !PeekIs(Kind::kClose)) {
      if (AtEnd()) {
        Fail("missing '}'");
        return;
      }
      if (PeekIs(Kind::kOpen)) {
        // Only non-empty names are stored, so an unnamed reference matches nothing and fails as
        // "unknown material <>".
        const std::string_view name = Reference();
        const XFileMaterial* found = nullptr;
        for (const XFileMaterial& m : named_)
          if (m.name == name) found = &m;
        if (!found) {
          Fail("unknown material <" + std::string(name.substr(0, 64)) + ">");
          return;
        }
        mesh_->materials.push_back(*found);
      } else if (PeekName() == "Material") {
        XFileMaterial material;
        // Inline materials are added in order but never stored in named_, so references can't
        // reach them.
        if (MaterialObject(&material)) mesh_->materials.push_back(std::move(material));
      } else if (PeekName().empty()) {
        Fail("expected a material");
      } else {
        SkipObject();
      }
    }
    if (!Expect(Kind::kClose, "'}'")) return;
    // Checked once the list is closed: a count of 2 with one material given fails.
    if (mesh_->materials.size() != materials) Fail("material count does not match the materials given");
  }

  // The caller's tokens, held by reference.
  const std::vector<Token>& t_;
  XFileMesh* mesh_;
  std::size_t pos_ = 0;
  bool ok_ = true;
  bool haveMesh_ = false;
  std::string error_;
  // Top-level named materials, in file order.
  std::vector<XFileMaterial> named_;
};

}  // namespace

// The mesh is emptied at the start and again on any failure, so the caller gets either a whole
// mesh or an empty one.
XFileResult XFileReadText(const char* data, std::size_t size, XFileMesh* mesh, std::string* error) {
  *mesh = XFileMesh{};
  error->clear();
  // The 16-byte header is "xof ", then four version bytes, the format at bytes 8 to 11, and a
  // float-size field at 12 to 15. The version and the float size are not checked.
  if (!data || size < 16 || std::memcmp(data, "xof ", 4) != 0) {
    *error = "not a .x file (no \"xof \" header)";
    return XFileResult::kNotXFile;
  }
  // The format is compared with its trailing space, as "txt ".
  const std::string_view format(data + 8, 4);
  if (format == "bin " || format == "tzip" || format == "bzip") {
    *error = format == "bin " ? "binary .x files are not read (text only)"
                              : "compressed .x files are not read (text only)";
    return XFileResult::kNotText;
  }
  if (format != "txt ") {
    *error = "not a .x file (unknown format)";
    return XFileResult::kNotXFile;
  }
  std::vector<Token> tokens;
  // Tokenising begins right after the 16-byte header.
  if (!Tokenise(std::string_view(data + 16, size - 16), &tokens, error)) return XFileResult::kBadData;
  const XFileResult result = Reader(tokens, mesh).Run(error);
  if (result != XFileResult::kOk) *mesh = XFileMesh{};
  return result;
}
