import { describe, expect, it, vi } from 'vitest';
import { extractHostname, isHostAdmitted, serverUrlProblem } from './hostnames.js';

describe('extractHostname', () => {
  it.each([
    ['https://MapSrv.Example.org:8443/gis/', 'mapsrv.example.org'],
    ['HTTP://GIS1:8080', 'gis1'],
    ['http://gis1', 'gis1'],
    ['gis1/maps/embedded', 'gis1'],
    ['gis1:9000', 'gis1'],
    ['ftp://gis1/x', 'ftp'],
    ['', ''],
  ])('%s gives %s', (url, expected) => {
    expect(extractHostname(url)).toBe(expected);
  });

  it('warns and answers nothing for a value that is not a text', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(extractHostname(42)).toBeUndefined();
    expect(warn).toHaveBeenCalledWith('Failed to extract hostname from:', 42, expect.any(TypeError));
    warn.mockRestore();
  });
});

describe('isHostAdmitted', () => {
  it.each([
    ['unknown start-up hosts admit everything', 'http://new', undefined, true],
    ['a host of the start-up list', 'https://gis1:8443/x', ['gis1'], true],
    ['a host missing from the list', 'http://gis2', ['gis1'], false],
    ['an empty list admits nothing', 'http://gis1', [], false],
    ['a host stored in capitals still matches after a restart', 'http://MapSrv', ['MapSrv'], true],
  ])('%s', (_name, url, hosts, expected) => {
    expect(isHostAdmitted(url, hosts)).toBe(expected);
  });
});

describe('serverUrlProblem', () => {
  it.each([
    ['http://gis1', null],
    ['HTTPS://GIS1.example.org:8443/maps/', null],
    ['  http://gis1  ', null],
    ['', null],
    ['not a url at all', 'not-address'],
    ['gis1', 'not-address'],
    ['http://', 'not-address'],
    ['http://gis 1', 'not-address'],
    ['http://evil;script-src', 'not-address'],
    ['ftp://gis1', 'not-http'],
    ['javascript:alert(1)', 'not-http'],
  ])('%s gives %s', (url, problem) => {
    expect(serverUrlProblem(url)).toBe(problem);
  });
});
