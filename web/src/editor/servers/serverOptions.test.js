import { describe, expect, it } from 'vitest';
import { t } from '../i18n/translate.js';
import { serverOptions } from './serverOptions.js';

const servers = [
  { id: 1, name: 'Main', url: 'http://gis1:8080' },
  { id: 2, name: 'Added', url: 'https://gis2' },
];
const BADGE = { badgeContent: '!', color: 'warning', hint: 'New server requires restart' };

describe('serverOptions', () => {
  it.each([
    [
      'start-up hosts unknown: no badges',
      [servers, false, undefined, undefined],
      [
        { label: 'Main', value: 'http://gis1:8080' },
        { label: 'Added', value: 'https://gis2' },
      ],
    ],
    [
      'a server whose host is new carries the restart badge',
      [servers, false, undefined, ['gis1']],
      [
        { label: 'Main', value: 'http://gis1:8080' },
        { label: 'Added', value: 'https://gis2', badge: BADGE },
      ],
    ],
    [
      'editing a block of an unlisted server adds it by host name',
      [servers, true, { server: 'http://Old.Example:9000/gis' }, ['gis1', 'gis2', 'old.example']],
      [
        { label: 'Main', value: 'http://gis1:8080' },
        { label: 'Added', value: 'https://gis2' },
        { label: 'New Server (old.example)', value: 'http://Old.Example:9000/gis' },
      ],
    ],
    [
      'an unlisted server that is no address is a plain New Server with the badge',
      [[], true, { server: 'gis9' }, []],
      [{ label: 'New Server', value: 'gis9', badge: BADGE }],
    ],
    [
      'a listed block server adds nothing',
      [servers.slice(0, 1), true, { server: 'http://gis1:8080' }, undefined],
      [{ label: 'Main', value: 'http://gis1:8080' }],
    ],
    ['a new block adds nothing', [[], false, { server: 'http://gis1' }, undefined], []],
    ['an empty block server adds nothing', [[], true, { server: '' }, undefined], []],
  ])('%s', (_name, [list, editing, record, hosts], expected) => {
    expect(serverOptions(list, editing, record, hosts, t)).toEqual(expected);
  });
});
