// A stand-in host for whole-app tests: a web server on a loopback address
// (127.0.0.2 stands for the internet, 127.0.0.1 for the machine's own
// services) that counts every connection made to it, whatever protocol
// follows, and every request and WebSocket upgrade.
import http from 'node:http';

// `respond(request, response)`, when given, answers the requests it wants
// (and says so with true): a stand-in that plays a map server, say.
export async function startStandIn(host = '127.0.0.2', { respond = () => false } = {}) {
  const seen = [];
  const server = http.createServer((request, response) => {
    seen.push(`${request.method} ${request.url}`);
    if (respond(request, response)) return;
    response.writeHead(200, { 'Content-Type': 'text/html', 'Access-Control-Allow-Origin': '*' });
    response.end('<p>stand-in</p>');
  });
  server.on('connection', () => seen.push('connection'));
  server.on('upgrade', (request, socket) => {
    seen.push(`upgrade ${request.url}`);
    socket.destroy();
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, host, resolve);
  });
  const { port } = server.address();
  return {
    origin: `http://${host.includes(':') ? `[${host}]` : host}:${port}`,
    port,
    seen,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
