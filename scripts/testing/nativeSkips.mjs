const ENTITIES = { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" };

const unescaped = (text) =>
  text.replace(/&(#x[0-9a-f]+|#[0-9]+|[a-z]+);/gi, (whole, name) => {
    if (name[0] !== '#') return ENTITIES[name] ?? whole;
    return String.fromCodePoint(
      name[1] === 'x' || name[1] === 'X' ? parseInt(name.slice(2), 16) : Number(name.slice(1)),
    );
  });

const attribute = (tag, name) => {
  const found = new RegExp(`\\s${name}="([^"]*)"`).exec(tag);
  return found ? unescaped(found[1]) : '';
};

// What GoogleTest printed for a skip: the lines after "file:line: Skipped",
// up to its "[  SKIPPED ]" line, then where the skip is (from `top` on).
function gtestReason(output, top) {
  const found = /^(.*?:\d+): Skipped\n([\s\S]*?)^\[ {2}SKIPPED \]/m.exec(output);
  if (!found) return '';
  const where = top && found[1].startsWith(`${top}/`) ? found[1].slice(top.length + 1) : found[1];
  const message = found[2].trim().replace(/\s*\n\s*/g, ' ');
  return `${message || 'no reason given'} (${where})`;
}

// The cases of a ctest JUnit report (ctest --output-junit) that did not run,
// with why: GoogleTest's skip message where the case printed one, else
// ctest's own reason (a disabled case, a skip code). Source paths are shown
// from the folder `top` on.
export function nativeSkips(junit, top = process.cwd()) {
  const skips = [];
  for (const [, open, body] of junit.matchAll(/<testcase\b([^>]*?)(?:\/>|>([\s\S]*?)<\/testcase>)/g)) {
    const status = attribute(open, 'status');
    if (status === 'run' || status === 'fail') continue;
    const output = /<system-out>([\s\S]*?)<\/system-out>/.exec(body ?? '');
    const skipped = /<skipped\b[^>]*>/.exec(body ?? '');
    const reason =
      gtestReason(unescaped(output?.[1] ?? ''), top) || (skipped && attribute(skipped[0], 'message')) || status;
    skips.push({ name: attribute(open, 'name'), reason });
  }
  return skips;
}
