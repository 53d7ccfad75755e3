#pragma once
// The element names that tree construction tells apart ("template" is
// Tag::template_ and "annotation-xml" Tag::annotation_xml). Any other name is
// Tag::kOther; its text is kept on the node.
#include <cstdint>
#include <string_view>

namespace folvaren::html {

// clang-format off
#define FOLVAREN_HTML_TAGS(X)                                                                                      \
  X(a) X(address) X(annotation_xml) X(applet) X(area) X(article) X(aside) X(b) X(base) X(basefont) X(bgsound)     \
  X(big) X(blockquote) X(body) X(br) X(button) X(caption) X(center) X(code) X(col) X(colgroup) X(dd) X(desc)      \
  X(details) X(dialog) X(dir) X(div) X(dl) X(dt) X(em) X(embed) X(fieldset) X(figcaption) X(figure) X(font)      \
  X(footer) X(foreignobject) X(form) X(frame) X(frameset) X(h1) X(h2) X(h3) X(h4) X(h5) X(h6) X(head) X(header)  \
  X(hgroup) X(hr) X(html) X(i) X(iframe) X(image) X(img) X(input) X(keygen) X(li) X(link) X(listing)             \
  X(main) X(malignmark) X(marquee) X(math) X(menu) X(meta) X(mglyph) X(mi) X(mn) X(mo) X(ms) X(mtext) X(nav)     \
  X(nobr) X(noembed) X(noframes) X(noscript) X(object) X(ol) X(optgroup) X(option) X(p) X(param) X(plaintext)    \
  X(pre) X(rb) X(rp) X(rt) X(rtc) X(ruby) X(s) X(script) X(search) X(section) X(select) X(small) X(source)       \
  X(span) X(strike) X(strong) X(style) X(sub) X(summary) X(sup) X(svg) X(table) X(tbody) X(td) X(template_)      \
  X(textarea) X(tfoot) X(th) X(thead) X(title) X(tr) X(track) X(tt) X(u) X(ul) X(var) X(wbr) X(xmp)
// clang-format on

enum class Tag : uint8_t {
  kOther,
#define FOLVAREN_TAG_ENUM(name) name,
  FOLVAREN_HTML_TAGS(FOLVAREN_TAG_ENUM)
#undef FOLVAREN_TAG_ENUM
};

// The tag of a lower-case name; Tag::kOther for names not in the list.
Tag tag_of(std::string_view lower_case_name);

// The lower-case name of a tag other than kOther.
std::string_view name_of(Tag tag);

}  // namespace folvaren::html
