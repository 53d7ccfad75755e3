import { describe, expect, it } from 'vitest';
import { isSameServer, nextServerId, numberInstallServers, serverRecords, withInstallServer } from './serverList.js';

describe('nextServerId', () => {
  it.each([
    ['an empty list', [], 1],
    ['ids out of order', [{ id: 4 }, { id: 9 }, { id: 2 }], 10],
    ['entries without a numeric id are skipped', [{ id: '7' }, {}, { id: 3 }], 4],
  ])('%s', (_name, servers, expected) => {
    expect(nextServerId(servers)).toBe(expected);
  });
});

describe('isSameServer', () => {
  const stored = { id: 2, name: 'Main', url: 'http://gis1' };
  it.each([
    ['the same id', { id: 2, name: 'Other', url: 'http://x' }, true],
    ['another id, same name and url', { id: 3, name: 'Main', url: 'http://gis1' }, false],
    ['no id, same name and url', { name: 'Main', url: 'http://gis1' }, true],
    ['no id, same url, other name', { name: 'Copy', url: 'http://gis1' }, false],
    ['no id, same name, other url', { name: 'Main', url: 'http://gis2' }, false],
  ])('%s', (_name, server, expected) => {
    expect(isSameServer(stored, server)).toBe(expected);
  });
});

describe('serverRecords', () => {
  it('keeps only records from a list and reads anything else as empty', () => {
    expect(serverRecords([{ id: 1 }, null, 'x', [1], { id: 2 }])).toEqual([{ id: 1 }, { id: 2 }]);
    expect(serverRecords('[broken')).toEqual([]);
    expect(serverRecords(undefined)).toEqual([]);
  });
});

describe('numberInstallServers', () => {
  it('numbers entries without id 1, 2, 3 and keeps further members', () => {
    const entries = [
      { name: 'A', url: 'http://a', region: 'north' },
      { name: 'B', url: 'http://b' },
      { name: 'C', url: 'http://c' },
    ];
    expect(numberInstallServers(entries)).toEqual([
      { name: 'A', url: 'http://a', region: 'north', id: 1 },
      { name: 'B', url: 'http://b', id: 2 },
      { name: 'C', url: 'http://c', id: 3 },
    ]);
  });

  it('keeps own numeric ids and renumbers ids that are taken or not numbers', () => {
    const ids = numberInstallServers([{ id: 5 }, {}, { id: 5 }, { id: 'x' }]).map((server) => server.id);
    expect(ids).toEqual([5, 6, 7, 8]);
  });
});

describe('withInstallServer', () => {
  const stored = [
    { id: 1, name: 'Old', url: 'http://old' },
    { id: 4, name: 'Main', url: 'http://gis1' },
  ];

  it.each([
    [
      'a server of the same name takes the new address and keeps its id, at the front',
      { name: 'Main', url: 'http://gis2', extra: true },
      [{ name: 'Main', url: 'http://gis2', extra: true, id: 4 }, stored[0]],
    ],
    [
      'a server of the same address is replaced',
      { name: 'Renamed', url: 'http://old' },
      [{ name: 'Renamed', url: 'http://old', id: 1 }, stored[1]],
    ],
    [
      'a new server goes first with a new id',
      { name: 'New', url: 'http://new', id: 1 },
      [{ name: 'New', url: 'http://new', id: 5 }, ...stored],
    ],
  ])('%s', (_name, entry, expected) => {
    expect(withInstallServer(stored, entry)).toEqual(expected);
  });

  it('gives the first server of an empty list id 1', () => {
    expect(withInstallServer([], { name: 'A', url: 'http://a' })).toEqual([{ name: 'A', url: 'http://a', id: 1 }]);
  });
});
