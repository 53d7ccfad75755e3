// Watches the name look-ups of the app and of every process it starts (the
// web engine's network process among them): the app runs under strace, and
// the trace gives every message sent to a name resolver, whether DNS (port
// 53) or a local resolver daemon's socket.
//
//   const wrapper = traceNetwork(file)        // startApp({ wrapper })
//   ... await app.close()                     // the trace is complete
//   const queries = await resolverQueries(file)
//   asksFor(queries, 'some-name.example')      // true when that name was looked up
import { execFile } from 'node:child_process';
import fs from 'node:fs/promises';
import { promisify } from 'node:util';

const execFileAsync = promisify(execFile);

// Why the machine cannot trace, or null when it can.
export async function tracingUnavailable() {
  try {
    await execFileAsync('strace', ['-f', '-qq', '-o', '/dev/null', 'true']);
    return null;
  } catch (error) {
    return `strace cannot trace here: ${error.message}`;
  }
}

export function traceNetwork(file) {
  return [
    'strace',
    '-f',
    '-qq',
    '--seccomp-bpf',
    '-e',
    'trace=connect,sendto,sendmsg,sendmmsg',
    '-e',
    'signal=none',
    '-xx',
    '-s',
    '1024',
    '-o',
    file,
  ];
}

// The texts of a trace line, every byte written as \xNN.
function quotedBytes(line) {
  return [...line.matchAll(/"((?:\\x[0-9a-f]{2})*)"/g)].map((m) => Buffer.from(m[1].replace(/\\x/g, ''), 'hex'));
}

function isResolverAddress(line) {
  if (/sin6?_port=htons\(53\)/.test(line)) return true;
  return /sa_family=AF_UNIX/.test(line) && quotedBytes(line).some((path) => /nscd|resolve/.test(path.toString()));
}

// The bytes of every message sent to a resolver: on a socket connected to
// one (each thread connects and sends on its own), or addressed to one.
export async function resolverQueries(file) {
  const text = await fs.readFile(file, 'latin1');
  const resolverSockets = new Set();
  const queries = [];
  for (const line of text.split('\n')) {
    const call = /^(\d+)\s+(connect|sendto|sendmsg|sendmmsg)\((\d+),/.exec(line);
    if (!call) continue;
    const [, thread, name, fd] = call;
    const socket = `${thread}/${fd}`;
    if (name === 'connect') {
      if (isResolverAddress(line)) resolverSockets.add(socket);
      else resolverSockets.delete(socket);
    } else if (resolverSockets.has(socket) || isResolverAddress(line)) {
      queries.push(...quotedBytes(line));
    }
  }
  return queries;
}

// True when a query names `name`: every resolver's message carries the
// name's first label as it is.
export function asksFor(queries, name) {
  const label = Buffer.from(name.split('.')[0]);
  return queries.some((query) => query.includes(label));
}
