// A published-page-like document of a given size: the real head (base style
// sheet and run-time scripts) and story blocks with headings, paragraphs,
// links, images, lists, code, a theme style sheet and small inline scripts.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const runtimeDir = new URL('../templates/runtime/', import.meta.url).pathname;

function runtime(extension) {
  return readdirSync(runtimeDir)
    .filter((name) => name.endsWith(extension))
    .sort()
    .map((name) => readFileSync(join(runtimeDir, name), 'utf8'));
}

// Deterministic words so every run measures the same page.
function wordSource(seed) {
  let state = seed;
  const words = [
    'map',
    'river',
    'story',
    'north',
    'valley',
    'layer',
    'zoom',
    'the',
    'of',
    'and',
    'a',
    'harbour',
    'survey',
    'coast',
    'town',
    'road',
    'light',
    'year',
    'people',
    'old',
    'new',
    'stone',
    'bridge',
    'field',
  ];
  return () => {
    state = (state * 1103515245 + 12345) % 2147483648;
    return words[state % words.length];
  };
}

function sentence(word, n) {
  const words = Array.from({ length: n }, word);
  words[0] = words[0][0].toUpperCase() + words[0].slice(1);
  return `${words.join(' ')}.`;
}

function block(i, word) {
  const id = `b${i.toString(36)}`;
  return `
    <!-- block ${id} -->
    <section class="centred" id="${id}">
      <h2 id="heading-${i}">${sentence(word, 5)}</h2>
      <p>
        ${sentence(word, 18)} <a href="https://example.org/${id}?a=1&amp;b=2" title="${sentence(word, 3)}">${word()} ${word()}</a>
        ${sentence(word, 25)} &nbsp;&mdash; ${sentence(word, 9)}
      </p>
      <ul>
        <li>${sentence(word, 6)}</li>
        <li><strong>${word()}</strong> ${sentence(word, 8)}</li>
      </ul>
      <img src="page_media/${id}.jpg" alt="${sentence(word, 4)}" loading="lazy" width="800" height="600">
      <pre><code class="language-js">const ${id} = await load('${id}');
if (${id}.ready) {
    show(${id});
}</code></pre>
    </section>
    <section class="image-bg" style="background-image: url('page_media/${id}-bg.jpg'); height: 900px">
      <div class="scroll-element overlay left scroll-to-show fade-in">
        <p>${sentence(word, 14)}</p>
      </div>
    </section>${
      i % 25 === 0
        ? `
    <style>
      /* theme for part ${i} */
      #${id} h2 { color : #334455 ; margin : 0 auto 1rem ; }
      #${id} .overlay > p:first-child { font-size: calc( 1rem + 0.2vw ); }
    </style>
    <script type="module">
      // part ${i}
      const section = document.getElementById('${id}');
      if (section) {
        section.dataset.seen = \`\${ Date.now() / 1000 }\`;
      }
    </script>`
        : ''
    }`;
}

export function generatePage(targetBytes) {
  const word = wordSource(42);
  const head = `<!DOCTYPE html>
<html lang="en">
<head>
  <title>Benchmark story</title>
  <meta charset="utf-8">
  <meta name="viewport" content="initial-scale=1,width=device-width">
  <style>
${runtime('.css').join('\n')}
  </style>
${runtime('.js')
  .map((js) => `  <script type="module">\n${js}\n  </script>`)
  .join('\n')}
</head>
<body>`;
  const parts = [head];
  let size = head.length;
  for (let i = 0; size < targetBytes; i += 1) {
    const html = block(i, word);
    parts.push(html);
    size += html.length;
  }
  parts.push('\n</body>\n</html>\n');
  return parts.join('');
}
