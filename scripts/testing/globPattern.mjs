const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\/]/g, '\\$&');

// The regular expression of a file pattern as the test configurations write
// them, over paths from the repository's top: "**/" any number of folders
// (none too), "*" any part of one name, "{a,b}" one of the choices.
export function globPattern(pattern) {
  let source = '';
  for (let i = 0; i < pattern.length; i += 1) {
    if (pattern.startsWith('**/', i)) {
      source += '(?:[^/]+/)*';
      i += 2;
    } else if (pattern[i] === '*') {
      source += '[^/]*';
    } else if (pattern[i] === '{' && pattern.indexOf('}', i) > i) {
      const end = pattern.indexOf('}', i);
      source += `(?:${pattern
        .slice(i + 1, end)
        .split(',')
        .map(escaped)
        .join('|')})`;
      i = end;
    } else {
      source += escaped(pattern[i]);
    }
  }
  return new RegExp(`^${source}$`);
}
