// Serves the test pages over HTTP on the loopback interface, under the host
// name "localhost" so that they are another origin than the map server.
import { createServer } from 'node:http';

export async function startPageServer() {
  const pages = new Map();
  let next = 0;
  const server = createServer((req, res) => {
    const path = new URL(req.url, 'http://localhost').pathname;
    const html = pages.get(path);
    res.writeHead(html === undefined ? 404 : 200, {
      'Content-Type': 'text/html; charset=utf-8',
      'Cache-Control': 'no-store',
    });
    res.end(html ?? '');
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  server.unref();
  const origin = `http://localhost:${server.address().port}`;
  return {
    origin,
    add(html) {
      next += 1;
      const path = `/page-${next}.html`;
      pages.set(path, html);
      return `${origin}${path}`;
    },
    close() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}
