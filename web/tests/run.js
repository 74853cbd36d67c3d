#!/usr/bin/env node
// Runs one area of the browser tests (node run.js play), or installs their modules (node run.js --install).
// Exits 77, which CTest counts as skipped, with the reason when the site, chromium or the modules are missing.
'use strict';

const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const HERE = __dirname;
const SKIP = 77;

function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(SKIP);
}

// npm ci into node_modules when it is missing or older than the lock file.
function install() {
  const installed = path.join(HERE, 'node_modules', '.package-lock.json');
  const lock = path.join(HERE, 'package-lock.json');
  if (fs.existsSync(installed) && fs.statSync(installed).mtimeMs >= fs.statSync(lock).mtimeMs) {
    console.log('web/tests/node_modules is up to date');
    return 0;
  }
  const npm = spawnSync('npm', ['ci', '--no-audit', '--no-fund'], { cwd: HERE, stdio: 'inherit' });
  if (npm.error && npm.error.code === 'ENOENT') skip('npm is not installed (install the package npm, or a nodejs that brings it)');
  return npm.status === null ? 1 : npm.status;
}

function main(args) {
  if (args[0] === '--install') return install();
  const areas = fs.readdirSync(HERE).filter((f) => f.endsWith('.test.js')).map((f) => f.slice(0, -'.test.js'.length));
  const wanted = args.length ? args : areas;
  const unknown = wanted.filter((area) => !areas.includes(area));
  if (unknown.length) {
    console.error(`usage: run.js [--install | AREA...], with AREA one of ${areas.join(', ')}`);
    return 2;
  }
  const { missing } = require('./lib/browser');
  const reason = missing();
  if (reason) skip(reason);
  const files = wanted.map((area) => path.join(HERE, `${area}.test.js`));
  const run = spawnSync(process.execPath, ['--test', ...files], { stdio: 'inherit' });
  return run.status === null ? 1 : run.status;
}

process.exit(main(process.argv.slice(2)));
