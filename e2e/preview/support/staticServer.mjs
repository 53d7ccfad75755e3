// A tiny static file server on 127.0.0.1 and a free port, for serving the
// preview page and the parent harness from two different origins.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
};

// roots: one folder or several, searched in order; routes: extra paths
// answered from memory, { '/path': { type, body } }.
export async function startStaticServer(roots, routes = {}) {
  const folders = (Array.isArray(roots) ? roots : [roots]).map((root) => normalize(root));
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const fixed = routes[path];
    if (fixed) {
      res.writeHead(200, { 'Content-Type': fixed.type, 'Cache-Control': 'no-store' });
      res.end(fixed.body);
      return;
    }
    for (const root of folders) {
      const file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) break;
      try {
        const body = await readFile(file);
        res.writeHead(200, {
          'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
          'Cache-Control': 'no-store',
        });
        res.end(body);
        return;
      } catch {
        // try the next folder
      }
    }
    res.writeHead(404).end('not found');
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    port,
    origin: `http://127.0.0.1:${port}`,
    close: () => {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}
