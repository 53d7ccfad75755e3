#pragma once
// Rewriting the security policy text with extra allowed hosts.
#include <string>
#include <string_view>
#include <vector>

namespace folvaren {

// Letters, digits, dots and hyphens, or a bracketed IPv6 address. Anything
// else (blanks, ";", quotes, "*", ...) would change the policy's meaning.
bool is_host_name(std::string_view name);

// " http://<host>:* https://<host>:*"
std::string host_sources(const std::string& host);

// When any stored host is a host name, its sources are appended to every
// directive whose trimmed text begins with connect-src, script-src, frame-src
// or style-src, and the directives are trimmed and joined with "; "; names
// that are not host names are left out. Otherwise the policy is unchanged.
// The machine's own name is never added: it would admit its local services.
std::string rewrite_policy(const std::string& policy, const std::vector<std::string>& stored_hosts);

// The policy of the preview page, which runs the author's HTML next to media
// read from local files: the same policy, except that images load only from
// the hosts the policy names (the allowed map servers) instead of from any
// web address, and forms submit
// nowhere. So nothing in the preview can carry a file's content off the
// machine in an image or a form request. Only a frame of `editor_origin`
// may show the preview's documents (where the engine checks frame-ancestors
// for the documents of the shell's scheme; the shell refuses the others).
std::string preview_policy(const std::string& policy, const std::string& editor_origin);

// The policy with `origin` (the media server's) added to the sources of
// img-src and media-src, and to nothing else: pictures and videos may load
// from it, scripts, frames and requests of a page may not. A policy without
// one of the two gets it, with the sources of its default-src (none when it
// has none) and `origin`.
std::string with_media_source(const std::string& policy, const std::string& origin);

// The policy of the application's own documents: the same policy, and no
// frame may show them. An editor document inside a frame would share the
// window's origin, and with it the bridge.
std::string editor_policy(const std::string& policy);

}  // namespace folvaren
