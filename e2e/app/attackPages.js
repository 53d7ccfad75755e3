// What whole-app tests of hostile pages share: a stand-in host on another
// loopback address (the internet, or a map server that turned against the
// author) that records whatever reaches it, and page HTML that runs an
// attack as soon as the preview shows it.
import http from 'node:http';

// A server on 127.0.0.2 that records every connection and request made to
// it, whatever protocol follows. As a map server it lists one map, "coast",
// whose embed script is `embedScript` (JavaScript text). Requests to /held
// get no answer until release().
export async function startStandIn({ embedScript = '' } = {}) {
  const seen = [];
  const held = [];
  const server = http.createServer((request, response) => {
    seen.push(`${request.method} ${request.url}`);
    const reply = (type, body) => {
      response.writeHead(200, {
        'Content-Type': type,
        'Access-Control-Allow-Origin': '*',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    };
    if (request.url.startsWith('/held')) held.push(() => reply('text/plain', 'released'));
    else if (/\/embedded\/maps\/?$/.test(request.url)) {
      reply('application/json', JSON.stringify({ maps: [{ name: 'coast', centre: { x: 0, y: 0, resolution: 50 } }] }));
    } else if (request.url.includes('/embedded/map/')) reply('text/javascript', embedScript);
    else reply('text/html', '<p>stand-in</p>');
  });
  server.on('connection', () => seen.push('connection'));
  server.on('upgrade', (request, socket) => {
    seen.push(`upgrade ${request.url}`);
    socket.destroy();
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.2', resolve);
  });
  return {
    origin: `http://127.0.0.2:${server.address().port}`,
    seen,
    release: () => held.splice(0).forEach((answer) => answer()),
    close: () => {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}

// The script text that calls `attack` (a function) with `config`.
export const scriptCalling = (attack, config) => `(${attack.toString()})(${JSON.stringify(config)})`;

// Page HTML (for a raw HTML block of a text block's Markdown) that runs
// `attack(config)` as the preview shows it: the attack is an image's error
// handler, one attribute with no blank line (a raw HTML block of the
// Markdown ends at one). `inside` is HTML put before the image.
export function htmlRunning(attack, config, inside = '') {
  const script = scriptCalling(attack, config).replace(/\n\s*\n/g, '\n');
  const attribute = script.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  return `<div id="attack">${inside}<img src="x:" onerror="${attribute}"></div>`;
}
